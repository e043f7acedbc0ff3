#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Intrusive reference count shared by every engine object. An object starts with one
// reference owned by whoever made it; `create` functions hand that reference to the
// autorelease pool, so a fresh object lives until the pool drains at the end of the frame
// unless someone retains it.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Adds one owning reference.
    void retain();
    // Drops one owning reference; the object is deleted when the last one goes.
    void release();
    // Hands one reference to the autorelease pool, which releases it when it drains.
    Ref* autorelease();
    // How many owning references exist now (pending autoreleases included).
    unsigned referenceCount() const { return m_references; }

  protected:
    Ref() = default;
    virtual ~Ref();

  private:
    unsigned m_references = 1;
    unsigned m_canary = kAlive;
    static constexpr unsigned kAlive = 0x5EEDF00Du;
};

// Keeps the references handed over by `autorelease` and releases them all at once.
// The director drains it once per frame, after drawing; tests may drain it themselves.
class AutoreleasePool {
  public:
    // Takes one reference of `object` to release at the next drain (Ref::autorelease calls it).
    static void add(Ref* object);
    // Releases every pending reference; objects autoreleased while draining wait for the next drain.
    static void drain();
    // References waiting for the next drain.
    static std::size_t pendingCount();
};

// Owning pointer to a Ref-counted object: retains on copy, releases on destruction.
template <class T> class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Takes a new reference to `object` (which may be null).
    RefPtr(T* object) : m_object(object) {
        if (m_object) m_object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    // Drops the reference (if any) and points at `object`, retaining it.
    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = std::exchange(m_object, object);
        if (old) old->release();
    }

    // The object (borrowed), or null.
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.m_object == b.m_object; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.m_object == b; }

  private:
    T* m_object = nullptr;
};

// Allocates a T with `new` and hands its first reference to the autorelease pool.
template <class T, class... Args> T* makeAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

} // namespace engine
