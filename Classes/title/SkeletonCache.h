#pragma once

#include <string>

#include "shell/GameGlobals.h"
#include "skeleton/SkeletonLoader.h"

namespace skeleton {
class SkeletonNode;
}

// The skeleton-data cache. Reading and parsing a skeleton is slow and the title screen is built
// again on every visit, so each atlas's skeleton data is read once per process and kept in
// `mydata`; the stored settings say which atlas sits in which slot. The stored record outlives
// the process while `mydata` does not, which is why start-up forgets it on every launch.
//
// The cache key is the atlas file name alone: a second skeleton file with an atlas name already
// cached gets the first one's data, whatever its own file and scale (intended).

// Stored-setting keys of the bookkeeping (the atlas file name goes after the prefixes).
inline constexpr const char* kSkeletonCachedFlagPrefix = "SpineDataFlag_";
inline constexpr const char* kSkeletonSlotPrefix = "SpineDataIndexNumber_";
inline constexpr const char* kSkeletonNextSlotKey = "SpineIndex";
inline constexpr const char* kSkeletonNextRecordKey = "SpineResetData";
inline constexpr const char* kSkeletonFirstRunKey = "IsAppOpenFirsTime_Spine";
// The first free slot, and the first record number (its decimal text keys the atlas name).
inline constexpr int kSkeletonFirstSlot = 1;
inline constexpr int kSkeletonFirstRecord = 1000;
// One record number per slot of the table, so no genuine record lies beyond this one.
inline constexpr int kSkeletonLastRecord = kSkeletonFirstRecord + kSkeletonCacheSlots - 1;

// Start-up: the data cached in memory died with the last process, so every recorded atlas's
// flag is cleared and the slot and record counters start again (each write flushed at once).
// A record number beyond kSkeletonLastRecord (a damaged file) is logged and clearing stops there.
void resetSkeletonCacheBookkeeping();

// The skeleton node's loading step with the cache in front: the cached data of `atlasFile` when
// there is some ("%s Created From Cache Animations " is logged), else the files are read, and
// data that could be read is cached and recorded. A failure is logged with the loader's text and
// nothing is cached.
skeleton::LoadResult loadSkeletonCached(const std::string& skeletonFile, const std::string& atlasFile,
                                        float scale);

// A skeleton node built from the pair through loadSkeletonCached. Never null; a node whose data
// could not be read shows nothing.
skeleton::SkeletonNode* createCachedSkeleton(const std::string& skeletonFile, const std::string& atlasFile,
                                             float scale);
