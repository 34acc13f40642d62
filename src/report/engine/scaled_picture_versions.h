#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>
#include <vector>

namespace report {

// A raster picture scaled to the device sizes it was last drawn at. Scaling a large picture
// down costs more than drawing the rest of a label, and every job, preview page and zoom step
// asks again for the same few sizes; the versions live as long as the decoded picture.
class ScaledPictureVersions {
public:
    const QImage& scaledTo(const QImage& source, QSize deviceSize);
    std::size_t memoryUsage() const;

private:
    struct Version {
        QSize size;
        QImage image;
        quint64 lastUse = 0;
    };
    std::vector<Version> m_versions;
    quint64 m_uses = 0;
};

} // namespace report
