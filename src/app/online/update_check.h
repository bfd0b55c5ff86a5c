#pragma once

#include <string_view>

/// The address of the update server, "UpdateServer" of the section "main". Empty, as it is by default, means that
/// no check is made; an address that is not https is refused.
constexpr std::string_view update_server_setting = "UpdateServer";

/// Asks the update server for a newer version, offers it, fetches it and starts its program. True when that program
/// has been started, so that the game is to end.
bool CheckForUpdate();
