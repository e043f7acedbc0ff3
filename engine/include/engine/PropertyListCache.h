#pragma once

#include <map>
#include <string>

#include "engine/PropertyList.h"

namespace engine {

// Property lists read from files (particle descriptions), kept by file name for the director's
// life, so that a file is read once however often it is used, and a missing or broken one is
// reported once rather than at every use. The director owns one
// (Director::instance().propertyLists()).
class PropertyListCache {
  public:
    PropertyListCache() = default;
    PropertyListCache(const PropertyListCache&) = delete;
    PropertyListCache& operator=(const PropertyListCache&) = delete;

    // The list in `file` (search paths), read on first use; none when it is missing or broken
    // (logged at that first use only).
    const PlistValue& load(const std::string& file);
    // True when `file` has been asked for already, read well or not.
    bool has(const std::string& file) const { return m_lists.count(file) > 0; }

  private:
    std::map<std::string, PlistValue> m_lists;
};

} // namespace engine
