#pragma once

/// Whether the add-on's archive is installed. It is looked for once.
bool HasAppendPak();

/// Logs the product, the time and the program's folders.
void LogStartupHeader();
