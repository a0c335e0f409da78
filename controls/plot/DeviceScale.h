#pragma once

class QPaintDevice;

// How many pixels of a device stand for one pixel of the screen, in which a
// chart's ticks, gaps and margins are given: 1 on the screen, 6.25 on a
// picture measured at 600 dots per inch, so that a printed chart keeps its
// captions as far from its ticks as the screen does. 1 without a device.
double DeviceScale(const QPaintDevice* Device);

// Screen pixels on the device, to the nearest of its pixels.
int DevicePixels(const QPaintDevice* Device, int ScreenPixels);
