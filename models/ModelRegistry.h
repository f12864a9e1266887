#pragma once
// A process-wide registry of models numbered from 1 in the order they were
// added, with the number of the current model (0: none). The registry owns
// its models: deleting one destroys it.
//
// The windows change the registry on the GUI thread; the model criteria read
// the current model on worker threads while they hold ModelStatisticsLock.
// So every change here (adding, deleting, choosing the current model) takes
// that lock too, and deleting a model waits for a computation that is still
// using it. Readers on the GUI thread need no lock; readers elsewhere hold it.

#include "core/Sync.h"
#include "models/ModelError.h"
#include "models/ModelStatisticsLock.h"

#include <memory>
#include <utility>
#include <vector>

template <class Model>
class ModelRegistry : private syscore::Noncopyable {
public:
    // Appends the model, which the registry then owns, and returns its
    // number; the current number stays. A null model throws ModelError.
    int AddModel(std::unique_ptr<Model> model) {
        if (!model) {
            throw ModelError();
        }
        syscore::AutoLock lock(ModelStatisticsLock());
        models_.push_back(std::move(model));
        return static_cast<int>(models_.size());
    }

    // Destroys model number i; the later models move down one number. The
    // current model stays current (its number follows it); deleting the
    // current model leaves none current. A number outside 1 .. Count()
    // throws ModelError.
    void DeleteModel(int i) {
        syscore::AutoLock lock(ModelStatisticsLock());
        CheckNumber(i);
        models_.erase(models_.begin() + (i - 1));
        if (i == current_) {
            current_ = 0;
        } else if (i < current_) {
            --current_;
        }
    }

    int Count() const { return static_cast<int>(models_.size()); }
    // Model number i; ModelError outside 1 .. Count().
    Model* ModelAt(int i) const {
        CheckNumber(i);
        return models_[i - 1].get();
    }
    // The number of a registered model, 0 when it is not registered.
    int NumberOf(const Model* model) const {
        for (std::size_t i = 0; i < models_.size(); ++i) {
            if (models_[i].get() == model) {
                return static_cast<int>(i) + 1;
            }
        }
        return 0;
    }

    int Current() const { return current_; }
    // 0 or a model number; anything else throws ModelError.
    void SetCurrent(int i) {
        syscore::AutoLock lock(ModelStatisticsLock());
        if (i != 0) {
            CheckNumber(i);
        }
        current_ = i;
    }
    // The current model, null when none is current.
    Model* CurrentModel() const { return current_ == 0 ? nullptr : models_[current_ - 1].get(); }

protected:
    ModelRegistry() = default;
    ~ModelRegistry() = default;

private:
    void CheckNumber(int i) const {
        if (i < 1 || i > Count()) {
            throw ModelError();
        }
    }

    std::vector<std::unique_ptr<Model>> models_;
    int current_ = 0;
};
