/*
 * Loads a plist at its first request and answers later requests from the map.
 */
#include "engine/PropertyListCache.h"

namespace engine {

const PlistValue& PropertyListCache::load(const std::string& file) {
    auto found = m_lists.find(file);
    if (found == m_lists.end()) found = m_lists.emplace(file, PropertyList::loadFile(file)).first;
    return found->second;
}

} // namespace engine
