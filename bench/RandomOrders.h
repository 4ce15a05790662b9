#pragma once

#include "bench/OrderMail.h"

#include <cstdint>
#include <random>

namespace quilla::bench {

// Orders of the benchmarks' shop with customers' values drawn from a seeded
// generator: the same seed gives the same orders on every machine. Each order
// is placed a little after the one before it.
class RandomOrders
{
public:
    explicit RandomOrders(std::uint64_t seed);

    OrderMail Next();

private:
    std::size_t Pick(std::size_t count);
    int Between(int low, int high);

    std::mt19937_64 random_;
    std::int64_t secondsSinceStart_ = 0;
    std::uint64_t sequence_ = 0;
};

} // namespace quilla::bench
