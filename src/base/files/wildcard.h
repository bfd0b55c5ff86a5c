#pragma once

#include <string_view>

bool HasWildcards(std::string_view pattern);

/// "*" stands for any run of characters and "?" for one. Case is ignored.
bool MatchWildcard(std::string_view pattern, std::string_view name);

/// The same, but a name without an extension also counts as ending in a dot, so "*.*" matches every file.
bool MatchFileName(std::string_view pattern, std::string_view name);
