#pragma once

#include <array>
#include <optional>
#include <QMargins>
#include <QSize>

// The frame around a window, from the extents that its window manager sets on it (left, right, top,
// bottom, as _NET_FRAME_EXTENTS has them), where they can be a frame: any client can set them, and
// extents that add up to more than the screen are none.
std::optional<QMargins> FrameWithin(const std::array<quint32, 4>& extents, const QSize& screen);
