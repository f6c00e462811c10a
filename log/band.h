#pragma once
// The broadcast band in metres from a frequency in kHz.
#include <array>
#include <string>

namespace tav {

struct BandRange {
  double from, to;  // kHz, both ends included
  int metres;
};

// The thirteen short-wave broadcast bands.
const std::array<BandRange, 13>& BandTable();

// The band of the table that holds the frequency, else the wavelength in
// whole metres. A frequency below half a kHz has no wavelength: 0.
int BandFromFrequency(double kHz);

// BAND as stored: the digits without blank or sign, blank-padded to 5.
std::string BandText(int metres);

}  // namespace tav
