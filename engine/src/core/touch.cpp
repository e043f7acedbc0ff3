/*
 * Converts the stored view positions through the director at each call, so results follow its
 * current conversion.
 */
#include "engine/Touch.h"

#include "engine/Director.h"

namespace engine {

Point Touch::location() const {
    return Director::instance().convertToGL(m_view);
}
Point Touch::previousLocation() const {
    return Director::instance().convertToGL(m_previousView);
}
Point Touch::startLocation() const {
    return Director::instance().convertToGL(m_startView);
}

} // namespace engine
