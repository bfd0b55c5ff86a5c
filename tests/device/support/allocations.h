#pragma once

#include <functional>

/// How many times `work` allocates on this thread. A program that asks this counts through its own `operator new`.
long AllocationsOf(const std::function<void()>& work);
