#pragma once

class Distribution;
class Parameter;
class ParametersSet;

// While it lives, the request's "DistributionsList" is a temporary list whose
// first law is the one lent here; the other laws are lent from the request's
// list and taken back. The request's own parameter is swapped out, never
// changed: its list may be shared with the requests of other threads.
// Nothing happens when the request has no such list.
class LawLentToRequest {
public:
    LawLentToRequest(ParametersSet* request, Distribution* law);
    ~LawLentToRequest();
    LawLentToRequest(const LawLentToRequest&) = delete;
    LawLentToRequest& operator=(const LawLentToRequest&) = delete;

    bool Lent() const { return original_ != nullptr; }

private:
    ParametersSet* request_;
    Parameter* original_ = nullptr;
    Parameter* temporary_ = nullptr;
};
