#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "base/process/process.h"

// The stack of all living processes. It belongs to the main thread. Every search answers null when it finds nothing.

/// The one process that lets the process below it go on.
inline constexpr std::string_view system_menu_process_name = "SystemMenu";

/// From the bottom to the top. The view is good until the stack next changes.
std::span<CProcess* const> ProcessStack();

/// The top-most process with exactly this name.
CProcess* FindProcessByName(std::string_view name);

/// The same, or the top process when no name is given.
CProcess* FindProcess(std::optional<std::string_view> name);

CProcess* GetTopProcess();
CProcess* GetProcessFromTop(size_t depth);
bool IsTopProcess(std::string_view name);

// These move a process to the top or the bottom, keep the order of the others, and return it.
CProcess* RaiseProcess(std::string_view name);
CProcess* RaiseProcess(CProcess* process);
CProcess* LowerProcess(CProcess* process);

/// Ends and releases the top process until none is left.
void ReleaseAllProcesses();

/// One frame's update. Whenever it leaves a process of another name on top, that one is updated too, with step 0.
/// `top_name` is the name that the top process had when the frame began. A busy process is passed over.
void UpdateProcesses(double step, std::string top_name);

/// Empty when the stack is.
std::string TopProcessName();

void DrawTopProcess();

/// True when the top process consumed the message.
bool OfferToTopProcess(const platform::Message& message);
