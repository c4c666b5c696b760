/*
 * Shifts each byte by an amount that depends on its position and then applies a fixed XOR;
 * unscramble undoes the two steps in reverse order.
 */
#include "util/Scramble.h"

#include <cstddef>

namespace tavo {
namespace util {

namespace {

constexpr unsigned kOffset = 0x3D;
constexpr unsigned kStep = 7;
constexpr unsigned kMask = 0x5A;

unsigned char shiftAt(std::size_t position) {
  // Masking the position changes nothing in the result, since 7 * 256 is a multiple of 256.
  return static_cast<unsigned char>((kOffset + kStep * (position & 0xFF)) & 0xFF);
}

}  // namespace

std::string scramble(const std::string& text) {
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned b = static_cast<unsigned char>(text[i]);
    out[i] = static_cast<char>(((b + shiftAt(i)) & 0xFF) ^ kMask);
  }
  return out;
}

std::string unscramble(const std::string& scrambled) {
  std::string out(scrambled.size(), '\0');
  for (std::size_t i = 0; i < scrambled.size(); ++i) {
    const unsigned b = static_cast<unsigned char>(scrambled[i]) ^ kMask;
    // Adding 256 keeps the difference from going below zero before the mask.
    out[i] = static_cast<char>((b + 256 - shiftAt(i)) & 0xFF);
  }
  return out;
}

}  // namespace util
}  // namespace tavo
