#pragma once
// The container of a list parameter, owned jointly by the parameter and its
// shallow clones: it and its objects are freed once, by the last holder.

#include <memory>
#include <vector>

template <class T>
class SharedList {
public:
    SharedList() = default;
    // Takes ownership of the vector and of every object in it.
    explicit SharedList(std::vector<T*>* items) {
        if (items != nullptr) holder_ = std::make_shared<Holder>(items);
    }

    std::vector<T*>* Get() const { return holder_ ? holder_->items : nullptr; }

    // This holder lets go without freeing anything: the last holder disowns
    // the container (its objects belong to someone else now), a holder that
    // shares it leaves it to the others.
    void Forget() {
        if (holder_ && holder_.use_count() == 1) holder_->items = nullptr;
        holder_.reset();
    }

    // As Forget, then takes ownership of the new vector.
    void Adopt(std::vector<T*>* items) {
        Forget();
        if (items != nullptr) holder_ = std::make_shared<Holder>(items);
    }

    // Another holder of the same container.
    SharedList Share() const { return *this; }

private:
    struct Holder {
        explicit Holder(std::vector<T*>* v) : items(v) {}
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        ~Holder() {
            if (items == nullptr) return;
            for (T*& object : *items) {
                delete object;
                object = nullptr;
            }
            delete items;
        }
        std::vector<T*>* items;
    };

    std::shared_ptr<Holder> holder_;
};
