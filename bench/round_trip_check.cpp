// Exhaustive check of the numeric round trip: for every finite Single below the
// fast path's limit, both signs, RoundTripSingle must give the same bits as
// StoreSingle(ReadNumber(NumberText(v))). Not a test: it takes minutes.
//
//   bench/round_trip_check [threads]

#include "poly/round_trip.hpp"

#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using gradijent::kRoundTripFastLimit;

// Bit patterns of the non-negative Singles below the limit, in order.
const std::uint32_t kEnd = std::bit_cast<std::uint32_t>(kRoundTripFastLimit);

struct Mismatch {
    std::atomic<std::uint64_t> count{0};
    std::atomic<std::uint32_t> first{0xFFFFFFFFU};
};

void CheckRange(std::uint32_t begin, std::uint32_t end, Mismatch& mismatch,
                std::atomic<std::uint64_t>& done) {
    for (std::uint32_t bits = begin; bits < end; ++bits) {
        for (const std::uint32_t sign : {0U, 0x80000000U}) {
            const float v = std::bit_cast<float>(bits | sign);
            const float fast = gradijent::RoundTripSingle(v);
            const float text = gradijent::RoundTripThroughText(v);
            if (std::bit_cast<std::uint32_t>(fast) != std::bit_cast<std::uint32_t>(text)) {
                if (mismatch.count++ == 0) {
                    mismatch.first = bits | sign;
                }
            }
        }
        if ((bits & 0xFFFFFU) == 0) {
            done += 0x100000U;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 2U;
    Mismatch mismatch;
    std::atomic<std::uint64_t> done{0};
    const auto start = std::chrono::steady_clock::now();
    // Interleaved slices, so that every thread gets small and large magnitudes.
    constexpr std::uint32_t kSlice = 1U << 20;
    std::atomic<std::uint32_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (;;) {
                const std::uint32_t begin = next.fetch_add(kSlice);
                if (begin >= kEnd) {
                    return;
                }
                CheckRange(begin, begin + kSlice < kEnd ? begin + kSlice : kEnd, mismatch, done);
            }
        });
    }
    for (std::thread& t : pool) {
        t.join();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%llu Singles checked (both signs of 0x00000000..0x%08X) in %.0f s: ",
                static_cast<unsigned long long>(2ULL * kEnd), kEnd - 1, seconds);
    if (mismatch.count == 0) {
        std::printf("all identical\n");
        return 0;
    }
    const float first = std::bit_cast<float>(mismatch.first.load());
    std::printf("%llu differ, the first %.9g (0x%08X)\n",
                static_cast<unsigned long long>(mismatch.count.load()), first,
                mismatch.first.load());
    return 1;
}
