// Arrays that carry their index range, so that formulas read as in a textbook.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/failure.h"

namespace vintara {

// The elements first()..last() in one block. An Array converts to a std::span, which counts from
// 0. Indexing is checked in the sanitizer build.
template <typename T>
class Array {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    Array() = default;
    // A range that ends before it starts gives an empty array.
    Array(int first, int last, const T& value = T())
        : first_(first), items_(last < first ? 0 : offset(last) + 1, value) {}
    // The given values, numbered from 1.
    Array(std::initializer_list<T> items) : items_(items) {}
    explicit Array(std::vector<T> items) : items_(std::move(items)) {}

    T& operator[](int index) { return items_[offset(index)]; }
    const T& operator[](int index) const { return items_[offset(index)]; }

    int first() const { return first_; }
    int last() const { return first_ + size() - 1; }
    int size() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    bool has_index(int index) const { return index >= first() && index <= last(); }

    // The elements from..to; empty when `to` is one less than `from`.
    std::span<T> slice(int from, int to) {
        return std::span(items_).subspan(offset(from), to - from + 1);
    }
    std::span<const T> slice(int from, int to) const {
        return std::span(items_).subspan(offset(from), to - from + 1);
    }

    void push_back(T item) { items_.push_back(std::move(item)); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const Array&) const = default;

private:
    std::size_t offset(int index) const {
        return static_cast<std::size_t>(std::ptrdiff_t{index} - first_);
    }

    int first_ = 1;
    std::vector<T> items_;
};

// A table of separate vectors. The numerical routines take m[j] as column j.
template <typename T>
using Matrix = Array<Array<T>>;

// The allocators below give zero-filled arrays over nl..nh, and end the run with their own
// message when memory is exhausted.

template <typename T>
Array<T> allocate_array(int nl, int nh, const char* failure_message) {
    try {
        return Array<T>(nl, nh);
    } catch (const std::bad_alloc&) {
        fatal_error(failure_message);
    }
}

inline Array<double> dvector(int nl, int nh) {
    return allocate_array<double>(nl, nh, "allocation failure in dvector()");
}

inline Array<int> ivector(int nl, int nh) {
    return allocate_array<int>(nl, nh, "allocation failure in ivector()");
}

inline Array<char> cvector(int nl, int nh) {
    return allocate_array<char>(nl, nh, "allocation failure in cvector()");
}

inline Array<long> lvector(int nl, int nh) {
    return allocate_array<long>(nl, nh, "allocation failure in lvector()");
}

inline Matrix<double> dsvector(int nl, int nh) {
    return allocate_array<Array<double>>(nl, nh, "allocation failure 1 in dsvector()");
}

inline Matrix<int> isvector(int nl, int nh) {
    return allocate_array<Array<int>>(nl, nh, "allocation failure 1 in isvector()");
}

inline Matrix<long> lsvector(int nl, int nh) {
    return allocate_array<Array<long>>(nl, nh, "allocation failure 1 in lsvector()");
}

inline Array<std::string> csvector(int nl, int nh) {
    return allocate_array<std::string>(nl, nh, "allocation failure 1 in csvector()");
}

inline Matrix<double> alloc_double_matrix(int nrl, int nrh, int ncl, int nch) {
    Matrix<double> matrix = dsvector(nrl, nrh);
    for (Array<double>& row : matrix) row = dvector(ncl, nch);
    return matrix;
}

inline Matrix<int> alloc_int_matrix(int nrl, int nrh, int ncl, int nch) {
    Matrix<int> matrix = isvector(nrl, nrh);
    for (Array<int>& row : matrix) row = ivector(ncl, nch);
    return matrix;
}

}  // namespace vintara
