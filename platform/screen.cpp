#include "platform/platform.h"

namespace tav {

std::string ScreenBuffer::Text(int row, int col, int len) const {
  std::string out;
  for (int c = col; c < col + len && c <= kScreenCols; ++c) out.push_back(static_cast<char>(At(row, c).ch));
  return out;
}

}  // namespace tav
