#pragma once

namespace displaykit
{

// What a slot write answers: "flushed" when the record is on disk (or there was nothing to
// write), "pending" when the write failed and the record is still only in memory.
enum class SharedObjectFlushStatus
{
    FLUSHED = 0,
    PENDING = 1,
};

inline const char* toString(SharedObjectFlushStatus status)
{
    return status == SharedObjectFlushStatus::FLUSHED ? "flushed" : "pending";
}

} // namespace displaykit
