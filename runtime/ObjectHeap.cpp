#include "runtime/ObjectHeap.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RT_OBJECT_HEAP_GENERAL 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define RT_OBJECT_HEAP_GENERAL 1
#endif
#endif

namespace rt::objectHeap
{

namespace
{

constexpr size_t LINE = 64;
constexpr size_t PIECE = size_t(2) << 20;
// Blocks go up in steps of 16 bytes to 256, then of a line to MAX_BLOCK.
constexpr size_t SMALL_STEP = 16, SMALL_MAX = 256, MAX_BLOCK = 8192;
constexpr size_t SMALL_CLASSES = SMALL_MAX / SMALL_STEP;
constexpr size_t CLASSES = SMALL_CLASSES + (MAX_BLOCK - SMALL_MAX) / LINE;
// A size's first run holds a few blocks (most sizes have few objects); each further run is twice as
// large, up to this.
constexpr size_t MAX_RUN = size_t(256) << 10;

struct FreeBlock
{
    FreeBlock* next;
};

struct SizeClass
{
    FreeBlock* free = nullptr;
    char* next = nullptr; // the current run's unused part
    char* end = nullptr;
    size_t runBytes = 0;
};

// Block sizes are multiples of a line when the object asks for more than 16-byte alignment, and runs
// start on lines, so every block of such a size is line-aligned.
size_t blockSize(size_t bytes, size_t alignment)
{
    if (alignment > SMALL_STEP || bytes > SMALL_MAX)
        return (std::max(bytes, size_t(1)) + LINE - 1) / LINE * LINE;
    return (std::max(bytes, size_t(1)) + SMALL_STEP - 1) / SMALL_STEP * SMALL_STEP;
}

size_t classOf(size_t block)
{
    return block <= SMALL_MAX ? block / SMALL_STEP - 1 : SMALL_CLASSES + (block - SMALL_MAX) / LINE - 1;
}

class Heap
{
public:
    void* allocate(size_t block)
    {
        std::lock_guard lock(mutex_);
        SizeClass& c = classes_[classOf(block)];
        if (FreeBlock* b = c.free)
        {
            c.free = b->next;
            return b;
        }
        if (size_t(c.end - c.next) < block)
            newRun(c, block);
        void* p = c.next;
        c.next += block;
        return p;
    }

    void release(void* p, size_t block) noexcept
    {
        std::lock_guard lock(mutex_);
        SizeClass& c = classes_[classOf(block)];
        auto* b = static_cast<FreeBlock*>(p);
        b->next = c.free;
        c.free = b;
    }

private:
    std::mutex mutex_;
    std::array<SizeClass, CLASSES> classes_{};
    char* pieceNext_ = nullptr;
    char* pieceEnd_ = nullptr;

    void newRun(SizeClass& c, size_t block)
    {
        c.runBytes = c.runBytes ? std::min(c.runBytes * 2, MAX_RUN) : std::max(size_t(4096), 8 * block);
        size_t bytes = std::max(c.runBytes / block, size_t(1)) * block;
        if (size_t(pieceEnd_ - pieceNext_) < bytes)
        {
            // What is left of the piece, if it holds a few blocks of this size, is this run.
            if (size_t(pieceEnd_ - pieceNext_) >= 4 * block)
                bytes = size_t(pieceEnd_ - pieceNext_) / block * block;
            else
                newPiece();
        }
        c.next = pieceNext_;
        c.end = pieceNext_ + bytes;
        pieceNext_ += (bytes + LINE - 1) / LINE * LINE;
    }

    // A piece of 2 MB on a 2 MB boundary, which the kernel can back with one huge page.
    void newPiece()
    {
        void* raw = mmap(nullptr, 2 * PIECE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED)
            throw std::bad_alloc();
        char* start = static_cast<char*>(raw);
        char* aligned =
            reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + PIECE - 1) & ~(PIECE - 1));
        if (aligned > start)
            munmap(start, size_t(aligned - start));
        if (char* tail = aligned + PIECE; tail < start + 2 * PIECE)
            munmap(tail, size_t(start + 2 * PIECE - tail));
        madvise(aligned, PIECE, MADV_HUGEPAGE);
        pieceNext_ = aligned;
        pieceEnd_ = aligned + PIECE;
    }
};

// Never destroyed: objects held by other statics are given back after every destructor has run.
Heap& heap()
{
    static Heap* h = new Heap();
    return *h;
}

} // namespace

bool enabled()
{
#if defined(RT_OBJECT_HEAP_GENERAL)
    return false;
#else
    return true;
#endif
}

namespace
{
// The block of the object heap for an object of this size and alignment; 0 when the general heap
// serves it.
size_t heapBlock(size_t bytes, size_t alignment)
{
    if (!enabled() || alignment > LINE)
        return 0;
    const size_t block = blockSize(bytes, alignment);
    return block <= MAX_BLOCK ? block : 0;
}

std::align_val_t generalAlignment(size_t alignment)
{
    return std::align_val_t(std::max(alignment, alignof(std::max_align_t)));
}
} // namespace

void* allocate(size_t bytes, size_t alignment)
{
    if (const size_t block = heapBlock(bytes, alignment))
        return heap().allocate(block);
    return ::operator new(bytes, generalAlignment(alignment));
}

void release(void* p, size_t bytes, size_t alignment) noexcept
{
    if (!p)
        return;
    if (const size_t block = heapBlock(bytes, alignment))
        heap().release(p, block);
    else
        // The aligned form without the size: the sized one is declared only where the compiler
        // has sized deallocation on (clang does not by default).
        ::operator delete(p, generalAlignment(alignment));
}

} // namespace rt::objectHeap
