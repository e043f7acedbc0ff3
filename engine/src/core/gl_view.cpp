/*
 * Converts between view points, with y down in frame units, and design points with y up, scaling
 * each axis on its own.
 */
#include "engine/GLView.h"

namespace engine {

GLView* GLView::create(const std::string& name, Size frameSize) {
    GLView* view = new GLView(name, frameSize);
    view->autorelease();
    return view;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(width > 0) || !(height > 0)) return;
    m_designSize = Size(width, height);
    m_policy = policy;
}

Size GLView::windowSize() const {
    return hasDesignResolution() ? m_designSize : m_frameSize;
}

float GLView::scaleX() const {
    if (!hasDesignResolution() || m_frameSize.width <= 0) return 1;
    return m_frameSize.width / m_designSize.width;
}

float GLView::scaleY() const {
    if (!hasDesignResolution() || m_frameSize.height <= 0) return 1;
    return m_frameSize.height / m_designSize.height;
}

// With a 1000x500 frame and a 500x250 design both scales are 2, so (100, 100) becomes (50, 200).
Point GLView::convertToGL(Point viewPoint) const {
    return Point(viewPoint.x / scaleX(), (m_frameSize.height - viewPoint.y) / scaleY());
}

Point GLView::convertToView(Point glPoint) const {
    return Point(glPoint.x * scaleX(), m_frameSize.height - glPoint.y * scaleY());
}

} // namespace engine
