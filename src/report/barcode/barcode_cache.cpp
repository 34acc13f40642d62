#include "report/barcode/barcode_encoder.h"

#include <QHash>

#include <list>
#include <mutex>

namespace report {

namespace {

struct CacheKey {
    BarcodeKind kind;
    QString data;
    BarcodeOptions options;

    friend bool operator==(const CacheKey&, const CacheKey&) = default;
};

size_t qHash(const CacheKey& key, size_t seed = 0) {
    return qHashMulti(seed, static_cast<int>(key.kind), key.data, key.options.calcCheckSum,
                      key.options.wideBarRatio);
}

// Least recently used first out. A page of labels rarely holds more than a few distinct
// barcodes; the bound only keeps long runs of distinct data from growing without end.
class SymbolCache {
public:
    static constexpr std::size_t capacity = 512;

    BarcodeSymbolPtr get(BarcodeKind kind, const QString& data, const BarcodeOptions& options) {
        CacheKey key{kind, data, options};
        std::lock_guard lock(mutex_);
        if (auto found = index_.find(key); found != index_.end()) {
            entries_.splice(entries_.begin(), entries_, found.value());
            return found.value()->second;
        }
        auto symbol =
            std::make_shared<const BarcodeSymbol>(encodeBarcodeUncached(kind, data, options));
        entries_.emplace_front(key, symbol);
        index_.insert(std::move(key), entries_.begin());
        if (entries_.size() > capacity) {
            index_.remove(entries_.back().first);
            entries_.pop_back();
        }
        return symbol;
    }

    void clear() {
        std::lock_guard lock(mutex_);
        index_.clear();
        entries_.clear();
    }

private:
    using Entry = std::pair<CacheKey, BarcodeSymbolPtr>;
    std::mutex mutex_;
    std::list<Entry> entries_;
    QHash<CacheKey, std::list<Entry>::iterator> index_;
};

SymbolCache& cache() {
    static SymbolCache instance;
    return instance;
}

} // namespace

BarcodeSymbolPtr encodeBarcode(BarcodeKind kind, const QString& data,
                               const BarcodeOptions& options) {
    return cache().get(kind, data, options);
}

void clearBarcodeCache() {
    cache().clear();
}

} // namespace report
