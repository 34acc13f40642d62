#include "report/engine/scaled_picture_versions.h"

#include <algorithm>

namespace report {

namespace {

// A printer, a PDF and a few preview zoom steps: more sizes than that at once are rare, and a
// version at printer resolution can take several megabytes.
constexpr std::size_t kVersionsKept = 6;

} // namespace

const QImage& ScaledPictureVersions::scaledTo(const QImage& source, QSize deviceSize) {
    ++m_uses;
    for (Version& v : m_versions)
        if (v.size == deviceSize) {
            v.lastUse = m_uses;
            return v.image;
        }
    if (m_versions.size() >= kVersionsKept) {
        auto oldest = std::min_element(
            m_versions.begin(), m_versions.end(),
            [](const Version& a, const Version& b) { return a.lastUse < b.lastUse; });
        m_versions.erase(oldest);
    }
    m_versions.push_back(Version{
        deviceSize, source.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
        m_uses});
    return m_versions.back().image;
}

std::size_t ScaledPictureVersions::memoryUsage() const {
    std::size_t bytes = 0;
    for (const Version& v : m_versions)
        bytes += std::size_t(v.image.sizeInBytes());
    return bytes;
}

} // namespace report
