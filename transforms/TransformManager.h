#pragma once
// The registry of named transforms: the transforms the user keeps by name
// (the settings file's "[Transform]" lines name=text), the current one, and a
// log threshold. A registered transform keeps its class code, so its text
// reads back in any process; the name lives in its record. Names are at most
// 15 bytes; a name that is a transform code, that holds a character of the
// text form, or that would collide with another once cut to 15 bytes, is
// refused.
//
// Changed on the user-interface thread only, never while another thread
// reads a transform text (the reader looks names up without a lock).

#include <cstddef>
#include <string>
#include <vector>

#include "core/Log.h"
#include "params/Parameter.h"

class Transform;

struct TransformRec {
    Transform* transform = nullptr;  // owned by the registry
    std::string name;                // at most kMaxNameLength bytes
    std::string note;
    bool nameCut = false;            // the name given was longer and was cut
};

class TransformManager {
public:
    using Position = std::vector<TransformRec>::iterator;

    // A new transform from a text, owned by the caller; null for a bad text.
    virtual Transform* Create(const std::string& text) = 0;
    // Create, then Add. Null, with nothing registered, for a bad text or a
    // refused name.
    virtual Transform* CreateAndAdd(const std::string& text, const std::string& name,
                                    const std::string& note) = 0;
    // Takes the first record of this transform out; the transform goes back
    // to the caller and stays current if it was. Returns the position after it.
    virtual Position Remove(Transform* transform) = 0;
    virtual void SetCurrent(Transform* transform) = 0;
    virtual Transform* GetCurrent() = 0;
    // The first transform registered under exactly this name, or null.
    virtual Transform* FindByCode(const std::string& name) = 0;
    virtual void SetLogLevel(int level) = 0;
    virtual LogConfig* GetLogConfig() = 0;
    // Empties the list, then appends every registered transform in order;
    // the registry keeps them.
    virtual void GetAll(TransformsList& list) = 0;
    virtual Position Begin() = 0;
    virtual Position End() = 0;
    // No current transform, every transform deleted, no records.
    virtual Position Clear() = 0;
    // No records; the transforms are not deleted and the current one stays.
    virtual Position EraseAll() = 0;

protected:
    ~TransformManager() = default;
};

class TransformManagerImpl final : public TransformManager {
public:
    static constexpr std::size_t kMaxNameLength = 15;

    TransformManagerImpl();
    ~TransformManagerImpl();
    TransformManagerImpl(const TransformManagerImpl&) = delete;
    TransformManagerImpl& operator=(const TransformManagerImpl&) = delete;

    static TransformManagerImpl* Instance();

    Transform* Create(const std::string& text) override;
    Transform* CreateAndAdd(const std::string& text, const std::string& name, const std::string& note) override;
    Position Remove(Transform* transform) override;
    void SetCurrent(Transform* transform) override;
    Transform* GetCurrent() override;
    Transform* FindByCode(const std::string& name) override;
    void SetLogLevel(int level) override;
    LogConfig* GetLogConfig() override;
    void GetAll(TransformsList& list) override;
    Position Begin() override;
    Position End() override;
    Position Clear() override;
    Position EraseAll() override;

    // Registers a transform the caller hands over, under the name cut to 15
    // bytes, and makes it current. A second transform under the same name is
    // kept too (FindByCode keeps finding the first). False, with nothing
    // changed and the transform still the caller's, when NameAllowed refuses
    // the name.
    bool Add(Transform* transform, const std::string& name, const std::string& note);
    // Whether a transform may be registered under this name: not empty, none
    // of "(),?;=" nor a blank or control character (which would cut it apart
    // in texts and settings lines), not a code "T0" .. "T4", and, once cut to
    // 15 bytes, not the name of another record unless both names are the
    // same and uncut.
    bool NameAllowed(const std::string& name) const;
    // The name of the first record holding this transform; empty when none.
    std::string NameOf(const Transform* transform) const;
    // "name=text" of every record in order, as the settings file keeps them.
    std::vector<std::string> SettingsLines() const;
    // Grows at every change of the records (add, remove, clear): a window
    // that lists the registry's objects compares it with the number it
    // listed under and refills before it uses a listed object, which may
    // have been deleted meanwhile.
    unsigned long ChangeNumber() const { return changes_; }

private:
    Transform* current_ = nullptr;
    LogConfig logConfig_;
    std::vector<TransformRec> records_;
    unsigned long changes_ = 0;
};
