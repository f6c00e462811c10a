#pragma once
// Numbers as the propagation read-outs show them.
#include <string>

namespace tav {

// A single-precision number as text: up to seven significant digits, no
// trailing zeros, a leading blank when not negative (43.7 gives " 43.7").
std::string RealText(float v);

// Cut down to two or three decimals (towards minus infinity).
float Round2(float x);
float Round3(float x);

}  // namespace tav
