#pragma once

// The contest band a rig frequency (MHz) lies on: its position in kBands, -1 when it lies on none.
// The bounds are single-precision constants compared with the frequency as singles, both ends excluded,
// so a frequency exactly on a bound selects nothing.
int bandOfFrequency(float mhz);
