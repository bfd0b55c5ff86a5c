#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/text/sjis.h"

namespace platform {

/// From and to code page 932.
inline QString to_qt(std::string_view text) { return QString::fromStdString(sjis::to_utf8(text)).remove('\r'); }
inline std::string from_qt(const QString& text) { return sjis::from_utf8(text.toStdString()); }

}  // namespace platform
