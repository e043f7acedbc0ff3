#include "engine/Ref.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// An object that writes its name into a shared list when it is destroyed, and can hand
// another object to the autorelease pool from its destructor.
class Probe : public Ref {
  public:
    Probe(std::string name, std::vector<std::string>* gone) : m_name(std::move(name)), m_gone(gone) {}
    ~Probe() override {
        m_gone->push_back(m_name);
        if (heir) heir->autorelease();
    }
    Probe* heir = nullptr; // owned: autoreleased when this one goes

  private:
    std::string m_name;
    std::vector<std::string>* m_gone;
};

class RefTest : public ::testing::Test {
  protected:
    void SetUp() override { AutoreleasePool::drain(); }
    void TearDown() override { AutoreleasePool::drain(); }
    std::vector<std::string> gone;
};

TEST_F(RefTest, AnAutoreleasedObjectLivesUntilTheDrainUnlessRetained) {
    Probe* loose = makeAutoreleased<Probe>("loose", &gone);
    RefPtr<Probe> kept(makeAutoreleased<Probe>("kept", &gone));
    EXPECT_EQ(loose->referenceCount(), 1u);
    EXPECT_EQ(kept->referenceCount(), 2u);
    EXPECT_EQ(AutoreleasePool::pendingCount(), 2u);
    AutoreleasePool::drain();
    EXPECT_EQ(gone, std::vector<std::string>{"loose"});
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept.reset();
    EXPECT_EQ(gone, (std::vector<std::string>{"loose", "kept"}));
}

TEST_F(RefTest, OwningPointersBalanceTheirReferences) {
    auto* object = new Probe("object", &gone);
    {
        RefPtr<Probe> a(object);
        RefPtr<Probe> b = a;            // copy: one more
        RefPtr<Probe> c = std::move(b); // move: the same count
        RefPtr<Ref> d = c;              // to a base: one more
        EXPECT_FALSE(b);
        EXPECT_EQ(object->referenceCount(), 4u);
        a = c; // self-same object: unchanged
        c = nullptr;
        EXPECT_EQ(object->referenceCount(), 3u);
        d.reset(object); // reset to the object it holds
        EXPECT_EQ(object->referenceCount(), 3u);
    }
    EXPECT_EQ(object->referenceCount(), 1u);
    EXPECT_TRUE(gone.empty());
    object->release();
    EXPECT_EQ(gone, std::vector<std::string>{"object"});
}

TEST_F(RefTest, WhatADrainReleasesLaterWaitsForTheNextDrain) {
    Probe* first = makeAutoreleased<Probe>("first", &gone);
    first->heir = new Probe("heir", &gone);
    AutoreleasePool::drain();
    EXPECT_EQ(gone, std::vector<std::string>{"first"});
    EXPECT_EQ(AutoreleasePool::pendingCount(), 1u);
    AutoreleasePool::drain();
    EXPECT_EQ(gone, (std::vector<std::string>{"first", "heir"}));
    EXPECT_EQ(AutoreleasePool::pendingCount(), 0u);
}

} // namespace
} // namespace engine
