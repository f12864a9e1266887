#include "core/Rng.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

// Expected sequences computed independently with Python integers:
// x = (x * 0x15A00004E35 + 1) mod 2^64, output (x >> 32) & 0x7FFFFFFF.

namespace {

std::uint64_t Lcg(std::uint64_t x) { return x * 0x0000015A00004E35ULL + 1; }

std::vector<int> Draw(RNG& g, int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) {
        v.push_back(g.NextInt());
    }
    return v;
}

void DrawAndDiscard(RNG& g, std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i) {
        g.NextInt();
    }
}

// The store is process-wide, so every test that inspects it uses seeds of
// its own.
RNG_Uniform::x_ns Lookup(std::uint32_t stream, std::uint64_t count, bool& found) {
    RNG_Uniform::x_ns s;
    found = RNGStateStorage::Instance()->StreamStore(stream)->Find(count, s);
    return s;
}

}  // namespace

TEST(RngUniform, KnownSequences) {
    RNG_Uniform fresh;
    EXPECT_EQ(346, fresh.NextInt());
    EXPECT_EQ(0x0000015A00004E36ULL, fresh.State());

    RNG_Uniform g;
    g.SetSeed(1);
    EXPECT_EQ((std::vector<int>{13854878, 1621890440, 816282396}), Draw(g, 3));

    g.SetSeed(100);
    EXPECT_EQ((std::vector<int>{1385453555, 1903621177, 517980994}), Draw(g, 3));
    g.SetSeed(100);
    EXPECT_DOUBLE_EQ(0.6451520859263837, static_cast<double>(g.NextDouble()));
    EXPECT_EQ(1u, g.DrawCount());
    EXPECT_EQ(100u, g.Stream());
}

TEST(RngUniform, NextDoubleIsExactMultipleBelowOne) {
    // A state whose next output is 0 and one whose next output is 2^31 - 1.
    // Solve x' = a*x + 1 for the wanted x' by the inverse of a mod 2^64.
    std::uint64_t inv = 1;
    for (int i = 0; i < 6; ++i) {
        inv *= 2 - RNG_Uniform::kMultiplier * inv;  // Newton step for 1/a mod 2^64
    }
    ASSERT_EQ(1u, inv * RNG_Uniform::kMultiplier);

    RNG_Uniform g;
    g.SetSeed(424242);
    // Plant the predecessor of state 0 as a checkpoint, then jump to it.
    const std::uint64_t predZero = (0 - 1ULL) * inv;
    const std::uint64_t predMax = ((0x7FFFFFFFULL << 32) - 1) * inv;
    RNGStateStorage::Instance()->StreamStore(424242)->Store(10000, {predZero});
    RNGStateStorage::Instance()->StreamStore(424242)->Store(20000, {predMax});
    std::uint64_t n = 10000;
    ASSERT_TRUE(g.JumpToCheckpoint(n));
    EXPECT_EQ(0.0L, g.NextDouble());
    n = 20000;
    ASSERT_TRUE(g.JumpToCheckpoint(n));
    const long double top = g.NextDouble();
    EXPECT_EQ(1.0L - std::ldexp(1.0L, -31), top);
    EXPECT_LT(top, 1.0L);
}

TEST(RngUniform, ResetDiffersFromNeverSeeded) {
    RNG_Uniform reset, seeded, fresh;
    reset.NextInt();
    reset.Reset();
    seeded.SetSeed(1);
    EXPECT_EQ(Draw(seeded, 5), Draw(reset, 5));
    RNG_Uniform again;
    again.SetSeed(1);
    EXPECT_NE(Draw(again, 5), Draw(fresh, 5));
}

TEST(RngUniform, CheckpointsStoredEveryTenThousandDraws) {
    RNG_Uniform g;
    g.SetSeed(910001);
    std::uint64_t x = Lcg(910001);
    for (int i = 0; i < 20000; ++i) {
        x = Lcg(x);
    }
    DrawAndDiscard(g, 19999);
    bool found = false;
    Lookup(910001, 20000, found);
    EXPECT_FALSE(found);
    Lookup(910001, 9999, found);
    EXPECT_FALSE(found);
    const RNG_Uniform::x_ns at10k = Lookup(910001, 10000, found);
    ASSERT_TRUE(found);
    g.NextInt();
    const RNG_Uniform::x_ns at20k = Lookup(910001, 20000, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(x, at20k.x);
    EXPECT_EQ(x, g.State());

    // The first store wins; a later one for the same count changes nothing.
    RNGStateStorage::Instance()->StreamStore(910001)->Store(10000, {12345});
    EXPECT_EQ(at10k.x, Lookup(910001, 10000, found).x);
}

TEST(RngUniform, SeedingAfter9999DrawsStoresNothing) {
    RNG_Uniform g;
    g.SetSeed(910002);
    DrawAndDiscard(g, 9999);
    g.SetSeed(910003);
    EXPECT_EQ(0u, g.DrawCount());
    bool found = true;
    Lookup(910002, 10000, found);
    EXPECT_FALSE(found);
    Lookup(910003, 10000, found);
    EXPECT_FALSE(found);
}

TEST(RngUniform, NeverSeededGeneratorNeitherStoresNorJumps) {
    // Its sequence is not seed 1's, yet it would share stream 1.
    RNG_Uniform fresh;
    DrawAndDiscard(fresh, 10000);
    const std::uint64_t unseededState = fresh.State();
    bool found = false;
    const RNG_Uniform::x_ns s = Lookup(1, 10000, found);
    if (found) {
        EXPECT_NE(unseededState, s.x);
    }

    RNG_Uniform seeded;
    seeded.SetSeed(1);
    DrawAndDiscard(seeded, 10000);  // stores seed 1's checkpoint
    RNG_Uniform other, reference;
    std::uint64_t n = 10000;
    EXPECT_FALSE(other.JumpToCheckpoint(n));
    EXPECT_EQ(10000u, n);
    other.Skip(10005);
    DrawAndDiscard(reference, 10005);
    EXPECT_EQ(reference.State(), other.State());
}

TEST(RngUniform, JumpToCheckpoint) {
    RNG_Uniform g;
    g.SetSeed(910004);
    std::uint64_t n = 25000;
    EXPECT_FALSE(g.JumpToCheckpoint(n));  // nothing stored yet
    EXPECT_EQ(25000u, n);
    EXPECT_EQ(0u, g.DrawCount());

    DrawAndDiscard(g, 30000);
    RNG_Uniform h;
    h.SetSeed(910004);
    n = 9999;
    EXPECT_FALSE(h.JumpToCheckpoint(n));
    EXPECT_EQ(9999u, n);
    n = 25000;
    ASSERT_TRUE(h.JumpToCheckpoint(n));
    EXPECT_EQ(20000u, n);
    EXPECT_EQ(20000u, h.DrawCount());

    // Only the checkpoint just below is tried, never a lower one.
    n = 45000;
    EXPECT_FALSE(h.JumpToCheckpoint(n));
    EXPECT_EQ(45000u, n);
    EXPECT_EQ(20000u, h.DrawCount());
}

TEST(RngUniform, SkipUsesStoredCheckpointThenDraws) {
    // A planted (false) checkpoint shows exactly where Skip jumps to and how
    // many values it draws after it.
    const std::uint32_t seed = 910005;
    const std::uint64_t planted = 0x123456789ABCDEF0ULL;
    RNGStateStorage::Instance()->StreamStore(seed)->Store(20000, {planted});
    RNG_Uniform g;
    g.SetSeed(seed);
    g.Skip(25000);
    std::uint64_t x = planted;
    for (int i = 0; i < 5000; ++i) {
        x = Lcg(x);
    }
    EXPECT_EQ(x, g.State());
    EXPECT_EQ(25000u, g.DrawCount());

    // Skip(0) changes nothing, Skip(9999) never jumps, even with the very next
    // checkpoint stored; Skip(10000) lands on it and draws nothing more.
    const std::uint64_t before = g.State();
    g.Skip(0);
    EXPECT_EQ(before, g.State());
    EXPECT_EQ(25000u, g.DrawCount());
    RNGStateStorage::Instance()->StreamStore(seed)->Store(10000, {planted + 1});
    RNG_Uniform h, r;
    h.SetSeed(seed);
    r.SetSeed(seed);
    h.Skip(9999);
    DrawAndDiscard(r, 9999);
    EXPECT_EQ(r.State(), h.State());
    h.SetSeed(seed);
    h.Skip(10000);
    EXPECT_EQ(planted + 1, h.State());
    EXPECT_EQ(10000u, h.DrawCount());
}

TEST(RngUniform, SkipMatchesDrawingForEveryPath) {
    const std::uint32_t seed = 910006;
    RNG_Uniform drawer;
    drawer.SetSeed(seed);
    DrawAndDiscard(drawer, 123457);  // stores checkpoints 10000..120000
    const std::vector<int> expected = Draw(drawer, 10);

    RNG_Uniform skipper;  // jumps to 120000, draws 3457
    skipper.SetSeed(seed);
    skipper.Skip(123457);
    EXPECT_EQ(expected, Draw(skipper, 10));

    // From a position already reached, Skip counts forward from there.
    RNG_Uniform stepper;
    stepper.SetSeed(seed);
    DrawAndDiscard(stepper, 15000);
    stepper.Skip(108457);
    EXPECT_EQ(expected, Draw(stepper, 10));

    RNG_Uniform base;  // through the interface's own algorithm
    base.SetSeed(seed);
    base.RNG::Skip(123457);
    EXPECT_EQ(expected, Draw(base, 10));
}

TEST(RngUniform, NextIntsAreNextIntInOrderAndStoreTheSameCheckpoints) {
    // Blocks of uneven length from a fresh seed across the checkpoints at
    // 10000 and 20000 (one block ends on 10000, another straddles 20000),
    // against single draws of a twin generator.
    RNG_Uniform blocks;
    blocks.SetSeed(910008);
    std::vector<int> got;
    for (std::size_t size : {1u, 9998u, 1u, 7u, 256u, 9737u, 2000u, 0u, 3u}) {
        std::vector<int> block(size);
        blocks.NextInts(block.data(), size);
        got.insert(got.end(), block.begin(), block.end());
    }
    // The checkpoints are the blocks' own: the twin has not drawn yet.
    std::uint64_t x = Lcg(910008);
    for (int i = 1; i <= 20000; ++i) {
        x = Lcg(x);
        if (i % 10000 == 0) {
            bool found = false;
            EXPECT_EQ(x, Lookup(910008, static_cast<std::uint64_t>(i), found).x) << i;
            EXPECT_TRUE(found) << i;
        }
    }
    RNG_Uniform single;
    single.SetSeed(910008);
    EXPECT_EQ(Draw(single, static_cast<int>(got.size())), got);
    EXPECT_EQ(single.State(), blocks.State());
    EXPECT_EQ(single.DrawCount(), blocks.DrawCount());

    // The interface's own loop gives the same draws.
    RNG_Uniform base;
    base.SetSeed(910008);
    std::vector<int> first(300);
    base.RNG::NextInts(first.data(), first.size());
    EXPECT_EQ(std::vector<int>(got.begin(), got.begin() + 300), first);
}

TEST(RngUniform, SkipBeyondThirtyTwoBits) {
    // A count past 2^32 must not wrap: plant the checkpoint at 5*10^9 and
    // check the jump lands there.
    const std::uint32_t seed = 910007;
    const std::uint64_t far = 5000000000ULL;
    RNGStateStorage::Instance()->StreamStore(seed)->Store(far, {777});
    RNGStateStorage::Instance()->StreamStore(seed)->Store(far % (1ULL << 32) / 10000 * 10000,
                                                          {888});
    RNG_Uniform g;
    g.SetSeed(seed);
    g.Skip(far + 3);
    EXPECT_EQ(far + 3, g.DrawCount());
    EXPECT_EQ(Lcg(Lcg(Lcg(777))), g.State());
}

TEST(RngUniform, SkipJumpsAheadExactlyWithoutCheckpoints) {
    // No checkpoint of this stream exists: the 5 * 10^9 draws are jumped in
    // one go. The state from the closed form A^n x0 + (A^n - 1) / (A - 1)
    // mod 2^64, x0 = A seed + 1, by /usr/bin/python3:
    //   M = 2**64; A = 0x15A00004E35; x0 = (910009 * A + 1) % M; n = 5000000123
    //   (pow(A, n, M) * x0 + (pow(A, n, M * (A - 1)) - 1) // (A - 1)) % M
    RNG_Uniform g;
    g.SetSeed(910009);
    g.Skip(5000000123ULL);
    EXPECT_EQ(0x7c1945317460a50dULL, g.State());
    EXPECT_EQ(5000000123ULL, g.DrawCount());
}

TEST(RngUniform, SkipOnOneThreadMatchesDrawingOnAnother) {
    const std::uint32_t seed = 910008;
    const std::uint64_t position = 254321;
    RNG_Uniform drawer, skipper;
    drawer.SetSeed(seed);
    skipper.SetSeed(seed);
    std::thread a([&] { DrawAndDiscard(drawer, position); });
    std::thread b([&] {
        for (int round = 0; round < 3; ++round) {
            skipper.SetSeed(seed);
            skipper.Skip(position);  // jumps to whatever the drawer has stored so far
        }
    });
    a.join();
    b.join();
    EXPECT_EQ(position, skipper.DrawCount());
    EXPECT_EQ(Draw(drawer, 100), Draw(skipper, 100));
}

TEST(RngStore, KeepsTheStreamsUsedLastAndABoundedNumberOfCheckpoints) {
    RNGStateStorage& store = *RNGStateStorage::Instance();
    const std::uint32_t first = 920000;
    for (std::uint32_t seed = first; seed < first + 2 * RNGStateStorage::kMaxStreams; ++seed) {
        RNG_Uniform g;
        g.SetSeed(seed);
        DrawAndDiscard(g, 10000);
        EXPECT_LE(store.StreamCount(), RNGStateStorage::kMaxStreams);
    }
    bool found = true;
    Lookup(first, 10000, found);
    EXPECT_FALSE(found);  // dropped for the newer ones
    Lookup(first + 2 * RNGStateStorage::kMaxStreams - 1, 10000, found);
    EXPECT_TRUE(found);

    AbstractRNGStorage small(2);
    small.Store(10000, {1});
    small.Store(20000, {2});
    small.Store(30000, {3});
    EXPECT_EQ(small.Size(), 2u);
    RNG_Uniform::x_ns state;
    EXPECT_TRUE(small.Find(20000, state));
    EXPECT_FALSE(small.Find(30000, state));
}

TEST(RngStore, ClearWhileOtherThreadsStoreAndJump) {
    // Generators on two threads store checkpoints and skip through them while
    // the store is cleared over and over: a store in use must stay alive.
    std::atomic<bool> done{false};
    std::vector<std::thread> drawers;
    std::atomic<int> mismatches{0};
    for (int t = 0; t < 2; ++t) {
        drawers.emplace_back([&, t] {
            const std::uint32_t seed = 930000 + t;
            RNG_Uniform reference;
            reference.SetSeed(seed);
            DrawAndDiscard(reference, 60000);
            for (int round = 0; round < 100; ++round) {
                RNG_Uniform g;
                g.SetSeed(seed);
                DrawAndDiscard(g, 30000);  // stores checkpoints
                g.SetSeed(seed);
                g.Skip(60000);             // jumps through what is left of them
                if (g.State() != reference.State()) ++mismatches;
            }
        });
    }
    std::thread clearer([&] {
        while (!done) {
            RNGStateStorage::Instance()->Clear();
            std::this_thread::yield();
        }
    });
    for (std::thread& d : drawers) d.join();
    done = true;
    clearer.join();
    EXPECT_EQ(mismatches, 0);
}

TEST(RngFactory, CreatesDistinctFreshGenerators) {
    std::unique_ptr<RNG> a(RNGFactory::Instance()->CreateObject("RNG_Uniform"));
    std::unique_ptr<RNG> b(RNGFactory::Instance()->CreateObject("RNG_Uniform"));
    ASSERT_NE(nullptr, a);
    ASSERT_NE(a.get(), b.get());
    EXPECT_EQ(346, a->NextInt());
    EXPECT_EQ(346, b->NextInt());
    EXPECT_NE(nullptr, dynamic_cast<RNG_Uniform*>(a.get()));
}

TEST(RngFactory, UnknownIdThrowsWithTheId) {
    for (const std::string id : {"rng_uniform", "", "RNG_Uniform "}) {
        try {
            delete RNGFactory::Instance()->CreateObject(id);
            ADD_FAILURE() << "no exception for '" << id << "'";
        } catch (const DefaultFactoryError::Exception& e) {
            EXPECT_EQ(id, e.GetId());
        }
    }
}

TEST(RngFactory, RegisterKeepsEarlierCreatorAndDestroyRebuilds) {
    RNGFactory* f = RNGFactory::Instance();
    EXPECT_FALSE(f->Register("RNG_Uniform", [] { return static_cast<RNG*>(nullptr); }));
    std::unique_ptr<RNG> g(f->CreateObject("RNG_Uniform"));
    EXPECT_NE(nullptr, g);

    EXPECT_TRUE(f->Register("Other", [] { return static_cast<RNG*>(nullptr); }));
    RNGFactory::Destroy();
    RNGFactory* again = RNGFactory::Instance();
    std::unique_ptr<RNG> h(again->CreateObject("RNG_Uniform"));
    EXPECT_NE(nullptr, h);
    EXPECT_THROW(again->CreateObject("Other"), DefaultFactoryError::Exception);
    EXPECT_EQ(346, g->NextInt());  // generators outlive the factory
}
