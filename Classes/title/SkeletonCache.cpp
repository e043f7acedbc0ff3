#include "title/SkeletonCache.h"

#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/StoredSettings.h"
#include "shell/GameGlobals.h"
#include "skeleton/SkeletonNode.h"

namespace {

engine::StoredSettings& settings() {
    return engine::StoredSettings::shared();
}

void flushSettings() {
    settings().flush();
}

bool isUsableSlot(int slot) {
    return slot >= kSkeletonFirstSlot && slot < kSkeletonCacheSlots;
}

// The cached data of `atlasFile`, or null when the record says nothing is cached. A record that
// points at an empty or impossible slot is logged and treated as no record.
std::shared_ptr<const skeleton::SkeletonData> cachedData(const std::string& atlasFile) {
    if (!settings().getBool(kSkeletonCachedFlagPrefix + atlasFile, false)) return nullptr;
    int slot = settings().getInt(kSkeletonSlotPrefix + atlasFile, 0);
    // WARNING: the record lives in the settings file, the data only in this process. Should the
    // start-up reset not have run (or the file be damaged), trusting it would hand out an empty
    // slot or index past the table; the files are read again instead.
    if (!isUsableSlot(slot) || !mydata[slot]) {
        engine::log("%s is recorded in skeleton cache slot %d, which holds nothing; reading it again",
                    atlasFile.c_str(), slot);
        return nullptr;
    }
    return mydata[slot];
}

// Puts freshly read data into the next free slot and records it, each write flushed at once.
void cacheData(const std::string& atlasFile, const std::shared_ptr<const skeleton::SkeletonData>& data) {
    // NOTE: an absent counter means start-up never ran in this folder; begin where it would.
    int slot = settings().getInt(kSkeletonNextSlotKey, kSkeletonFirstSlot);
    if (!isUsableSlot(slot)) {
        engine::log("The skeleton cache is full (next slot %d); %s is shown without being cached", slot,
                    atlasFile.c_str());
        return;
    }
    settings().setBool(kSkeletonCachedFlagPrefix + atlasFile, true);
    flushSettings();
    mydata[slot] = data;
    settings().setInt(kSkeletonSlotPrefix + atlasFile, slot);
    flushSettings();
    settings().setInt(kSkeletonNextSlotKey, slot + 1);
    flushSettings();
    int record = settings().getInt(kSkeletonNextRecordKey, kSkeletonFirstRecord);
    settings().setString(std::to_string(record), atlasFile);
    flushSettings();
    settings().setInt(kSkeletonNextRecordKey, record + 1);
    flushSettings();
}

} // namespace

void resetSkeletonCacheBookkeeping() {
    int last = settings().getInt(kSkeletonNextRecordKey, 0);
    if (last > kSkeletonLastRecord) {
        // WARNING: only a damaged settings file holds more; walking up to it would flush
        // the settings once per number (billions of writes at worst) before the game starts.
        engine::log("%s %d is beyond the last bookkeeping number %d; clearing up to it",
                    kSkeletonNextRecordKey, last, kSkeletonLastRecord);
        last = kSkeletonLastRecord;
    }
    for (int record = kSkeletonFirstRecord; record <= last; ++record) {
        std::string atlas = settings().getString(std::to_string(record));
        settings().setBool(kSkeletonCachedFlagPrefix + atlas, false);
        flushSettings();
    }
    settings().setInt(kSkeletonNextSlotKey, kSkeletonFirstSlot);
    flushSettings();
    settings().setBool(kSkeletonFirstRunKey, false);
    flushSettings();
    settings().setInt(kSkeletonNextRecordKey, kSkeletonFirstRecord);
    flushSettings();
}

skeleton::LoadResult loadSkeletonCached(const std::string& skeletonFile, const std::string& atlasFile,
                                        float scale) {
    if (std::shared_ptr<const skeleton::SkeletonData> cached = cachedData(atlasFile)) {
        engine::log("%s Created From Cache Animations ", atlasFile.c_str());
        skeleton::LoadResult hit;
        hit.data = std::move(cached);
        return hit;
    }
    skeleton::LoadResult loaded = skeleton::loadSkeletonData(skeletonFile, atlasFile, scale);
    if (!loaded) {
        engine::log("%s", loaded.error.c_str());
        if (!loaded.detail.empty()) engine::log("%s", loaded.detail.c_str());
        return loaded;
    }
    cacheData(atlasFile, loaded.data);
    return loaded;
}

skeleton::SkeletonNode* createCachedSkeleton(const std::string& skeletonFile, const std::string& atlasFile,
                                             float scale) {
    return skeleton::SkeletonNode::create(skeletonFile, atlasFile, scale, &loadSkeletonCached);
}
