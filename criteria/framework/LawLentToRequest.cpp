/*
 * Swaps a temporary list, with the lent law in front, into the request and swaps the original back
 * on destruction. A non-null original_ marks a swap that took place; otherwise the destructor has
 * nothing to undo.
 */
#include "criteria/framework/LawLentToRequest.h"

#include <memory>

#include "core/Exceptions.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "transforms/ListParameters.h"

namespace {

// The temporary list owns none of its laws: empty it before it goes.
void Disown(Parameter* temporary) {
    if (DistributionsList* list = temporary->GetDistributions())
        for (Distribution*& law : *list) law = nullptr;
}

}  // namespace

LawLentToRequest::LawLentToRequest(ParametersSet* request, Distribution* law) : request_(request) {
    if (request == nullptr || law == nullptr) return;
    Parameter* parameter = request->Get(ParamKey::DistributionsList);
    if (parameter == nullptr) return;
    const DistributionsList* laws = nullptr;
    try {
        laws = parameter->GetDistributions();
    } catch (const IllegalOperationException&) {
        return;
    }
    if (laws == nullptr || laws->empty()) return;
    auto* list = new DistributionsList(*laws);
    list->front() = law;
    auto temporary = std::make_unique<ParameterDistributionsList>(ParamKey::DistributionsList, list);
    original_ = request->Replace(temporary.get());
    if (original_ != nullptr) {
        // From here the destructor frees the temporary; in the other branch the smart pointer
        // still does, so its laws are disowned first.
        temporary_ = temporary.release();
    } else {
        Disown(temporary.get());
    }
}

LawLentToRequest::~LawLentToRequest() {
    if (original_ == nullptr) return;
    // The original goes back before the temporary is deleted, so the request never holds a freed
    // parameter.
    request_->Replace(original_);
    Disown(temporary_);
    delete temporary_;
}
