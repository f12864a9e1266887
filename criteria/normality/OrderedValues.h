#pragma once
// The ordered values x(1) <= … <= x(n) of a sample read once into a work
// array, for statistics that visit each value several times: on the stack up
// to kInlineOrdered values, so that a simulated sample of ordinary size costs
// no allocation, on the heap above.

#include <cstddef>
#include <vector>

#include "samples/Sample.h"

inline constexpr int kInlineOrdered = 256;

template <class T>
class WorkArray {
public:
    explicit WorkArray(int n) : data_(inline_) {
        if (n > kInlineOrdered) {
            heap_.resize(static_cast<std::size_t>(n));
            data_ = heap_.data();
        }
    }
    WorkArray(const WorkArray&) = delete;
    WorkArray& operator=(const WorkArray&) = delete;
    T* data() { return data_; }
    T& operator[](int i) { return data_[i]; }
    const T& operator[](int i) const { return data_[i]; }

private:
    T inline_[kInlineOrdered];
    std::vector<T> heap_;
    T* data_;
};

// Numbered from 1 as in the formulas: x(k) is the sample's OrderedXa(k - 1).
// The array is padded with pad copies of x(1) below and of x(n) above, so
// that a window position clamped into 1 … n is a plain read for
// 1 - pad <= k <= n + pad.
class OrderedValues {
public:
    OrderedValues(const Sample& sample, int pad) : n_(sample.Count()), pad_(pad), values_(n_ + 2 * pad) {
        for (int i = 0; i < n_; ++i) values_[pad_ + i] = sample.OrderedXa(i);
        if (n_ == 0) return;
        for (int i = 0; i < pad_; ++i) {
            values_[i] = values_[pad_];
            values_[pad_ + n_ + i] = values_[pad_ + n_ - 1];
        }
    }
    int n() const { return n_; }
    double operator()(int k) const { return values_[pad_ + k - 1]; }
    // Position k clamped into 1 … n; k within the padding.
    double Clamped(int k) const { return values_[pad_ + k - 1]; }

private:
    int n_;
    int pad_;
    WorkArray<double> values_;
};
