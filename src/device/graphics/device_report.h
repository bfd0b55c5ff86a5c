#pragma once

#include "device/graphics/adapter.h"
#include "device/graphics/application.h"
#include "platform/gfx/device.h"

// What the log says about the device. Without a device nothing is written.

AdapterIdentifier IdentifyAdapter(const gfx::DriverInfo& driver);

/// The driver, its abilities and the desktop's mode.
void LogAdapter(const D3DApplication& application);

/// The screen mode with its back buffer and depth buffer.
void D3D_LogDisplayMode();

void ReportVideoMemory();
