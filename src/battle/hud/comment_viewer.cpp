#include "battle/hud/comment_viewer.h"

namespace velmo::battle {

std::shared_ptr<comment_viewer_t> make_comment_viewer(system_t&) { return nullptr; }

}  // namespace velmo::battle
