/*
 * Builds the title screen's items from data files, formats their text and finds the one under the
 * pointer. AddTitleItems appends records to TitleScreen->items, and may be called several times
 * before EndAddTitleItems drops the old items and rebuilds what depends on their positions. The
 * cursor's places and the mouse entries are indices into the lists, so they hold only until items
 * are removed or reordered.
 */
#include "frontend/title/title_items.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cctype>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/screen/screen.h"
#include "frontend/title/extras_flags.h"
#include "platform/data/byte_reader.h"
#include "platform/math/convert.h"
#include "platform/text/sjis.h"

namespace {

constexpr size_t title_text_size = 264;
// The sum of what ReadLayoutRecord reads: five integers, three texts of 64 bytes, one of 32 and
// two more integers, 20 + 192 + 32 + 8 = 252.
constexpr size_t layout_record_size = 252;
// Likewise for ReadExtraRecord: 4 + 8 + 4 + 32 = 48.
constexpr size_t extra_record_size = 48;
constexpr size_t max_width_digits = 3;

/// The length of an integer directive at the start of `text`, which begins after the "%"; 0 when it is none.
size_t IntegerDirectiveLength(std::string_view text) {
  size_t at = text.find_first_not_of("-+ #0");
  if (at == std::string_view::npos) return 0;
  // Moves `at` past a run of digits and tells how many there were; no digits is fine, as width and
  // precision are optional.
  const auto digits = [&] {
    const size_t start = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    return at - start;
  };
  if (digits() > max_width_digits) return 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    if (digits() > max_width_digits) return 0;
  }
  if (at < text.size() && std::string_view("diuxXo").find(text[at]) != std::string_view::npos) return at + 1;
  return 0;
}

std::string Truncated(std::string text) {
  text.resize(sjis::truncate(text, title_text_size - 1).size());
  return text;
}

Ref<D3DTexture> LoadPicture(std::string_view name) {
  if (name.empty()) return {};
  return D3D_LoadTexture(GetResourcePath(ResourceKey::Picture, name));
}

std::optional<platform::Bytes> LoadDataFile(std::string_view name) {
  const std::string path = GetResourcePath(ResourceKey::Data, name);
  if (name.empty() || path.empty() || !FindFile(path)) return std::nullopt;
  return LoadFile(path);
}

TitleItem ReadLayoutRecord(platform::ByteReader& reader) {
  TitleItem item;
  item.value = reader.read<int32_t>();
  // Separate declarations fix the order of the reads. As arguments of one call they could run in
  // either order and swap x and y.
  const auto x = reader.read<int32_t>(), y = reader.read<int32_t>();
  const auto width = reader.read<int32_t>(), height = reader.read<int32_t>();
  item.image = LoadPicture(reader.read_text_field(64));
  item.hover_image = LoadPicture(reader.read_text_field(64));
  item.label = reader.read_text_field(64);
  item.lock = reader.read_text_field(32);
  item.balloon = reader.read<int32_t>();
  item.colour = reader.read<uint32_t>();
  const math::Size picture = item.image ? item.image->ImageSize() : math::Size{};
  // A width or height of 0 or less is taken from the picture, which must be loaded by now. With a
  // picture of 200 x 60, a stored size of 0 x 40 becomes 200 x 40; without a picture the missing
  // side is 0.
  item.rect = math::Rect::at({x, y}, {width > 0 ? width : picture.width, height > 0 ? height : picture.height});
  return item;
}

TitleItem ReadExtraRecord(platform::ByteReader& reader) {
  TitleItem item;
  item.value = reader.read<int32_t>();
  const auto x = reader.read<int32_t>(), y = reader.read<int32_t>();
  item.colour = reader.read<uint32_t>();
  item.label = reader.read_text_field(32);
  // These records store no size, lock or balloon, so the size is zero here and the item is always
  // available.
  item.rect = math::Rect::at({x, y}, {});
  return item;
}

// Each record gets a reader of its own, so a callback cannot run into the next one. A tail shorter
// than a record is ignored: 600 bytes of layout give two items. TitleScreen must exist.
template <class ReadRecord>
size_t AddRecords(platform::ByteView bytes, size_t record_size, ReadRecord read) {
  platform::ByteReader reader(bytes);
  size_t added = 0;
  for (; reader.remaining() >= record_size; ++added) {
    platform::ByteReader record(reader.read_bytes(record_size));
    TitleScreen->items.push_back(read(record));
  }
  return added;
}

/// Top to bottom, and left to right within a row.
std::vector<size_t> ReadingOrder(const std::vector<TitleItem>& items) {
  std::vector<size_t> order;
  for (size_t index = 0; index < items.size(); ++index) {
    if (items[index].value != 0) order.push_back(index);
  }
  std::ranges::stable_sort(order, [&](size_t a, size_t b) {
    const math::Rect &first = items[a].rect, &second = items[b].rect;
    return first.top != second.top ? first.top < second.top : first.left < second.left;
  });
  return order;
}

}  // namespace

bool TitleItem::IsAvailable() const { return lock.empty() || FindFlag(lock); }

// With the number 7, "No.%03d of %d" becomes "No.007 of %d", as only the first integer directive
// is replaced. "%%" shrinks to "%" only when there is a number.
std::string FormatTitleText(std::string_view format, std::optional<int32_t> number) {
  if (!number) return Truncated(std::string(format));
  std::string text;
  bool formatted = false;
  for (size_t at = 0; at < format.size() && text.size() < title_text_size; ++at) {
    if (format[at] != '%') {
      text += format[at];
      continue;
    }
    const std::string_view rest = format.substr(at + 1);
    if (rest.starts_with('%')) {
      text += '%';
      ++at;
    } else if (const size_t length = formatted ? 0 : IntegerDirectiveLength(rest); length > 0) {
      text += fmt::sprintf(fmt::format("%{}", rest.substr(0, length)), *number);
      // Stops on the directive's last character; the loop's own step then moves past it.
      at += length;
      formatted = true;
    } else {
      text += '%';
    }
  }
  return Truncated(std::move(text));
}

bool AddTitleItems(std::string_view layout, std::string_view extra) {
  if (!TitleScreen) return false;
  const auto layout_bytes = LoadDataFile(layout);
  // The extra file is not even looked at unless the layout gave at least one whole record.
  if (!layout_bytes || AddRecords(*layout_bytes, layout_record_size, ReadLayoutRecord) == 0) return false;
  if (const auto extra_bytes = LoadDataFile(extra)) AddRecords(*extra_bytes, extra_record_size, ReadExtraRecord);
  return true;
}

void EndAddTitleItems() {
  TitleData& title = *TitleScreen;
  // The old items are at the front, since new ones are appended. The smaller of the two counts
  // keeps the erase within the list.
  const auto kept = static_cast<std::ptrdiff_t>(std::min(title.count_at_begin, title.items.size()));
  title.items.erase(title.items.begin(), title.items.begin() + kept);
  title.count_at_begin = 0;
  // Must follow the erase, which shifts every index. The mouse entries are reset below for the
  // same reason.
  title.places = ReadingOrder(title.items);
  title.cursor = 0;
  title.ResetMouse();
}

int32_t TitleItemAt(math::Point point) {
  if (!TitleScreen) return -1;
  // Undoes the offset and scale of the virtual screen, in which the rectangles are kept: with left
  // 0 and a scale of 1.25, x = 500 becomes 400.
  const math::Point virtual_point{math::truncate((point.x - VirtualScreenRect.left) / ScreenScale),
                                  math::truncate((point.y - VirtualScreenRect.top) / ScreenScale)};
  const auto& items = TitleScreen->items;
  // Goes from last to first, so where items overlap the one added later is found. The test before
  // the decrement lets the unsigned index reach 0 without wrapping inside the loop.
  for (size_t index = items.size(); index-- > 0;) {
    if (items[index].value != 0 && items[index].rect.contains(virtual_point)) return static_cast<int32_t>(index);
  }
  return -1;
}
