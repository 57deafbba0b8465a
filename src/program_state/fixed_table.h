#pragma once
// Fixed-size tables indexed from 1, as every table of the program is. Storage
// is a plain array inside the object, so a table never allocates; an index
// outside the bounds is the program's "table index out of range" failure and
// goes to the error handler like any other.
#include <array>
#include <cstddef>
#include <string>

#include "pc/errors.h"

namespace korvane {

namespace fixed_table_detail {

[[noreturn]] inline void ThrowIndexOutOfRange(int index, int bound) {
  throw platform::ProgramError(platform::ErrorKind::IndexOutOfRange,
                               "table index " + std::to_string(index) + " outside 1.." + std::to_string(bound));
}

// Kept inline and branch-only so the checked access costs one compare per
// index on the hot paths; the throw is out of line.
inline std::size_t Checked(int index, int bound) {
  if (index < 1 || index > bound) ThrowIndexOutOfRange(index, bound);
  return static_cast<std::size_t>(index - 1);
}

}  // namespace fixed_table_detail

// One index: entries 1..N.
template <typename T, int N>
class Table1 {
  static_assert(N > 0);

 public:
  static constexpr int kSize = N;

  T& operator()(int i) { return items_[fixed_table_detail::Checked(i, N)]; }
  const T& operator()(int i) const { return items_[fixed_table_detail::Checked(i, N)]; }

  void Fill(const T& value) { items_.fill(value); }
  void Clear() { items_.fill(T{}); }

  // Unchecked contiguous storage for bulk loops: entry i is data()[i - 1].
  T* data() { return items_.data(); }
  const T* data() const { return items_.data(); }
  static constexpr std::size_t size() { return N; }

  friend bool operator==(const Table1&, const Table1&) = default;

 private:
  std::array<T, N> items_{};
};

// Two indices: N records of M fields each, (record, field), both from 1.
template <typename T, int N, int M>
class Table2 {
  static_assert(N > 0 && M > 0);

 public:
  static constexpr int kRows = N;
  static constexpr int kFields = M;

  T& operator()(int i, int j) { return items_[Offset(i, j)]; }
  const T& operator()(int i, int j) const { return items_[Offset(i, j)]; }

  void Fill(const T& value) { items_.fill(value); }
  void Clear() { items_.fill(T{}); }

  // Unchecked contiguous storage, record by record: entry (i, j) is
  // data()[(i - 1) * M + (j - 1)], so the fields of one record are adjacent.
  T* data() { return items_.data(); }
  const T* data() const { return items_.data(); }
  static constexpr std::size_t size() { return static_cast<std::size_t>(N) * M; }

  friend bool operator==(const Table2&, const Table2&) = default;

 private:
  static std::size_t Offset(int i, int j) {
    return fixed_table_detail::Checked(i, N) * M + fixed_table_detail::Checked(j, M);
  }

  std::array<T, static_cast<std::size_t>(N) * M> items_{};
};

}  // namespace korvane
