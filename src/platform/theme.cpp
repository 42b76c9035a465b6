/*
 * Keeps the theme in use and the table of named colours, each replaced whole by its setter.
 */
#include "platform/theme.h"

namespace rf {

namespace theme_detail {
Theme current;
}

void SetTheme(const Theme& theme) { theme_detail::current = theme; }

namespace NamedColors {
namespace {
std::vector<std::pair<std::string, Color>>& Table() {
  static std::vector<std::pair<std::string, Color>> table;
  return table;
}
}  // namespace

void Set(std::vector<std::pair<std::string, Color>> named) { Table() = std::move(named); }

bool Find(std::string_view name, Color& out) {
  // Searched in order, so the first of two equal names wins; a miss leaves `out` untouched.
  for (auto& [n, c] : Table())
    if (name == n) {
      out = c;
      return true;
    }
  return false;
}
}  // namespace NamedColors

}  // namespace rf
