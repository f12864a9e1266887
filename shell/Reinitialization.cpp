#include "shell/Reinitialization.h"

#include "criteria/framework/QuantilesTablesManager.h"
#include "distributions/DistrManager.h"
#include "engine/CompositeLimitDistribution.h"
#include "engine/Ident.h"
#include "samples/SampleManager.h"
#include "shell/SettingsReader.h"
#include "transforms/TransformManager.h"

int ReinitializeFromSettings(const std::string& programFolder) {
    // The engine drops the own grouping points when it goes, so it goes
    // before the settings give them again.
    delete GetIdent();
    SetIdent(nullptr);
    DistrManagerImpl::Instance()->Clear();
    SampleManagerImpl::Instance().Clear();
    TransformManagerImpl::Instance()->Clear();
    QuantilesTablesManager::Instance()->Clear();
    LoadQuantilesTablesFolder();
    ReloadCompositeLimitDistributions();
    SetIdent(new Ident());
    return ReadSettingsFile(programFolder);
}
