#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace report {

// An append-only sequence stored in fixed-size blocks: growing it never copies what is already
// there, so a preparation of many pages never needs twice its memory for a moment.
template <class T, std::size_t BlockSize = 4096> class ChunkedVector {
public:
    void push_back(const T& value) {
        if (m_size == m_blocks.size() * BlockSize)
            m_blocks.push_back(std::make_unique_for_overwrite<T[]>(BlockSize));
        m_blocks[m_size / BlockSize][m_size % BlockSize] = value;
        ++m_size;
    }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const T& operator[](std::size_t index) const {
        return m_blocks[index / BlockSize][index % BlockSize];
    }
    T& operator[](std::size_t index) { return m_blocks[index / BlockSize][index % BlockSize]; }
    // Bytes held, blocks and their index included.
    std::size_t memoryUsage() const {
        return m_blocks.size() * BlockSize * sizeof(T) +
               m_blocks.capacity() * sizeof(std::unique_ptr<T[]>);
    }

private:
    std::vector<std::unique_ptr<T[]>> m_blocks;
    std::size_t m_size = 0;
};

} // namespace report
