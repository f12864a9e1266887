/*
 * Adds a seventh test to the shared hypothesis window and builds the run that simulates statistics
 * under one or both hypotheses. The base class checks the laws and the engine before it calls
 * Simulate, which therefore dereferences H0 and H1 unchecked.
 */
#include "ui/simulation/GenDistrStat.h"

#include "ui/shell/WindowTable.h"
#include "ui/simulation/OldSimulationRun.h"
#include "ui/simulation/OldSimulations.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace simui {

using namespace toolkit;

namespace {
// Zero-based: the base's six tests take items 0 to 5, so this must follow the base's count if that
// changes.
constexpr int kLikelihoodItem = 6;
const shellui::WindowItemRegistrar registrar("GenStat", [](Form& main) { OpenGenDistrStat(&main); });
}  // namespace

TGenDistrStat::TGenDistrStat(Form* owner)
    : TGenDistrStatBase("GenDistrStat", owner, 536, 414, 100, 20, true) {
    // Room for the seventh test with its long name.
    if (auto* tests = Find<GroupBox>("GroupBox3")) tests->SetBounds(272, 160, 256, 150);
    TestList->SetBounds(8, 18, 240, 124);
    Nik->SetBounds(280, 314, 248, 20);
    UseSmirnovTransform->SetBounds(280, 334, 248, 20);
    FinishCreate();
}

void TGenDistrStat::AddExtraTests() { TestList->AddItem("Критерий отношения правдоподобия (Неймана-Пирсона)"); }

void TGenDistrStat::Simulate() {
    const int which = TrueHypothesis->ItemIndex();
    if (which < 0) return;
    const int N = Number->Value(), n = Volume->Value(), seed = RandomInit->Value();
    const bool likelihood = TestList->Count() > kLikelihoodItem && TestList->Checked(kLikelihoodItem);
    auto run = std::make_shared<OldSimulationRun>();
    // One law for both hypotheses stays one copy: the engine then simulates under H0.
    Distribution* h0 = run->Keep(*H0());
    Distribution* h1 = H1() == H0() ? h0 : run->Keep(*H1());
    // The second law of each call draws the samples.
    auto under = [&](Distribution* generating) {
        run->Add([=](OldSimulations& engine) { return engine.SimulateStatistics(h0, generating, N, n, seed); });
        if (likelihood)
            run->Add([=](OldSimulations& engine) {
                return engine.SimulateLikelihoodStatistic(h0, h1, generating, N, n, seed);
            });
    };
    // Item 0 draws under H0, 1 under H1 and 2 under H0, then H1. With the likelihood test checked,
    // item 2 queues four calls: statistics and likelihood for H0, then the same pair for H1. The
    // run starts only after all are queued.
    if (which == 0 || which == 2) under(h0);
    if (which == 1 || which == 2) under(h1);
    StartRun(run);
}

void OpenGenDistrStat(Form* owner) {
    TGenDistrStat form(owner);
    form.ShowModal();
}

}  // namespace simui
