/*
 * Describes the record types to the script binder, field by field and method by method, and adds a
 * NaN as both a function and a variable. The free functions above the bindings take the records by
 * reference and change none of them, so adding or subtracting yields a new record.
 */
#include <fmt/printf.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "bindings/binder/class.h"
#include "bindings/families.h"
#include "bindings/values/records.h"

namespace bindings {
namespace {

double QuietNaN() { return std::numeric_limits<double>::quiet_NaN(); }

// The sum is taken in 64 bits: a stock of 2147483647 with 1 lent gives 2147483648, which matches
// no total instead of wrapping to a negative one.
bool CountsAgree(const ITEMSTOCK& item) {
  return int64_t{item.stock} + item.rental == item.total && item.total >= 0 && item.rental >= 0;
}

/// Count by count, wrapping round at 32 bits.
template <class Operation>
ITEMSTOCK Combined(const ITEMSTOCK& a, const ITEMSTOCK& b) {
  // The 64-bit parameters keep signed overflow, which is undefined, out of the operation itself;
  // the wrap comes from the cast.
  const auto combine = [](int64_t x, int64_t y) { return static_cast<int32_t>(Operation()(x, y)); };
  return {combine(a.total, b.total), combine(a.stock, b.stock), combine(a.rental, b.rental)};
}

// A total of 5 with 3 in store and 2 lent reads "5=3+2".
std::string Description(const ITEMSTOCK& item) { return fmt::sprintf("%d=%d+%d", item.total, item.stock, item.rental); }

void BindItemStock(Module& module) {
  Class<ITEMSTOCK> item(module);
  item.Constructors();
  item.Field("total", &ITEMSTOCK::total);
  item.Field("stock", &ITEMSTOCK::stock);
  item.Field("rental", &ITEMSTOCK::rental);
  item.Method("check_item_count", CountsAgree);
  item.Method(".add", Combined<std::plus<>>, "operator+");
  item.Method(".sub", Combined<std::minus<>>, "operator-");
  item.Method("__tostring", Description);
}

void BindUserIconInfo(Module& module) {
  Class<USERICONINF> info(module);
  info.Field("div_x", &USERICONINF::div_x);
  info.Field("div_y", &USERICONINF::div_y);
  info.Field("size", &USERICONINF::size);
}

}  // namespace

void BindValues(Module& module) {
  BindUserIconInfo(module);
  BindItemStock(module);
  module.Function("NaN", QuietNaN);
  // A NaN is unequal even to itself, so a script finds one by comparing a value with itself, not
  // with this.
  module.Variable("QuietNaN", QuietNaN);
}

}  // namespace bindings
