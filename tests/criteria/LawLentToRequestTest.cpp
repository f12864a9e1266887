// Lending a law to a request whose list of laws other requests share.

#include <gtest/gtest.h>

#include <memory>

#include "criteria/framework/LawLentToRequest.h"
#include "distributions/D9Normal.h"
#include "params/ParametersSet.h"
#include "transforms/ListParameters.h"

namespace {

TEST(LawLentToRequest, SwapsTheParameterNotTheSharedList) {
    D9 first, second, lent;
    auto* shared = new DistributionsList{&first, &second};
    auto* parameter = new ParameterDistributionsList("DistributionsList", shared);
    parameter->SetDeepClone(0);
    ParametersSet request;
    request.Set(parameter);
    const std::unique_ptr<ParametersSet> other(new ParametersSet(request));
    ASSERT_EQ(other->Get("DistributionsList")->GetDistributions(), shared);
    {
        const LawLentToRequest lend(&request, &lent);
        EXPECT_TRUE(lend.Lent());
        const DistributionsList* seen = request.Get("DistributionsList")->GetDistributions();
        ASSERT_NE(seen, shared);
        ASSERT_EQ(seen->size(), 2u);
        EXPECT_EQ((*seen)[0], &lent);
        EXPECT_EQ((*seen)[1], &second);
        // The other request, possibly on another thread, still sees its own law.
        EXPECT_EQ((*shared)[0], &first);
        EXPECT_EQ(other->Get("DistributionsList")->GetDistributions(), shared);
    }
    EXPECT_EQ(request.Get("DistributionsList"), parameter);
    EXPECT_EQ((*shared)[0], &first);
    EXPECT_EQ((*shared)[1], &second);
    // The laws here live on the stack: nobody may free them.
    parameter->Reset();
    other->Get("DistributionsList")->Reset();
    delete shared;
}

TEST(LawLentToRequest, NothingToLendTo) {
    D9 lent;
    ParametersSet empty;
    EXPECT_FALSE(LawLentToRequest(&empty, &lent).Lent());
    EXPECT_FALSE(LawLentToRequest(nullptr, &lent).Lent());
    ParametersSet noLaws;
    noLaws.Set(new ParameterDistributionsList("DistributionsList", new DistributionsList));
    EXPECT_FALSE(LawLentToRequest(&noLaws, &lent).Lent());
    EXPECT_FALSE(LawLentToRequest(&noLaws, nullptr).Lent());
}

}  // namespace
