// Byte sources of the POD reader: a bounded cursor over a whole file or a
// caller's buffer, with little-endian typed reads.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

class CPVRTResourceFile;

class CSource {
public:
    virtual ~CSource() {}
    // Both fail, without moving, when fewer than n bytes remain.
    virtual bool Read(void* dest, unsigned int n) = 0;
    virtual bool Skip(unsigned int n) = 0;
    // Bytes not yet read.
    virtual unsigned int BytesLeft() const = 0;

    bool ReadMarker(unsigned int& tag, unsigned int& length) { return Read32(tag) && Read32(length); }

    // 4 bytes little-endian into any 32-bit value (integer, float, enum).
    template <typename T>
    bool Read32(T& value)
    {
        static_assert(sizeof(T) == 4, "Read32 fills 32-bit values");
        unsigned char bytes[4];
        if (!Read(bytes, 4))
            return false;
        uint32_t const word = LittleEndian32(bytes);
        std::memcpy(&value, &word, 4);
        return true;
    }

    template <typename T>
    bool Read16(T& value)
    {
        static_assert(sizeof(T) == 2, "Read16 fills 16-bit values");
        unsigned char bytes[2];
        if (!Read(bytes, 2))
            return false;
        uint16_t const half = LittleEndian16(bytes);
        std::memcpy(&value, &half, 2);
        return true;
    }

    // A new array (C allocator) of `bytes` bytes read as they are; nothing
    // for 0 bytes. The length is checked before anything is made.
    template <typename T>
    bool ReadAfterAlloc(T*& p, unsigned int bytes)
    {
        return ReadArray(p, bytes, 1, [](unsigned char*) {});
    }

    // The same with 4-byte elements stored little-endian; a remainder of the
    // length that is no whole element is skipped.
    template <typename T>
    bool ReadAfterAlloc32(T*& p, unsigned int bytes)
    {
        return ReadArray(p, bytes, 4, [](unsigned char* at) {
            uint32_t const word = LittleEndian32(at);
            std::memcpy(at, &word, 4);
        });
    }

    template <typename T>
    bool ReadAfterAlloc16(T*& p, unsigned int bytes)
    {
        return ReadArray(p, bytes, 2, [](unsigned char* at) {
            uint16_t const half = LittleEndian16(at);
            std::memcpy(at, &half, 2);
        });
    }

private:
    static uint32_t LittleEndian32(unsigned char const* bytes)
    {
        return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    }
    static uint16_t LittleEndian16(unsigned char const* bytes)
    {
        return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    }

    // The elements are read in one piece, then each is turned from its
    // stored order into the host's: a read an element would cost a call for
    // every few bytes of a mesh.
    template <typename T, typename FromLittleEndian>
    bool ReadArray(T*& p, unsigned int bytes, unsigned int elementSize, FromLittleEndian fromLittleEndian)
    {
        unsigned int const elements = bytes / elementSize;
        if (bytes > BytesLeft())
            return false;
        p = nullptr;
        if (elements == 0)
            return Skip(bytes);
        unsigned char* array = static_cast<unsigned char*>(malloc(size_t(elements) * elementSize));
        if (!array)
            return false;
        if (!Read(array, elements * elementSize)) {
            free(array);
            return false;
        }
        for (unsigned int i = 0; i < elements; ++i)
            fromLittleEndian(array + size_t(i) * elementSize);
        p = reinterpret_cast<T*>(array);
        return Skip(bytes - elements * elementSize);
    }
};

class CSourceStream : public CSource {
public:
    CSourceStream();
    ~CSourceStream() override;
    CSourceStream(CSourceStream const&) = delete;
    CSourceStream& operator=(CSourceStream const&) = delete;

    // Open the file or wrap the buffer from its start; false (and no file
    // kept) when it does not open.
    bool Init(char const* fileName);
    bool Init(char const* data, unsigned long size);

    bool Read(void* dest, unsigned int n) override;
    bool Skip(unsigned int n) override;
    unsigned int BytesLeft() const override;

private:
    bool Keep(CPVRTResourceFile* file);

    CPVRTResourceFile* m_pFile;
    size_t m_BytesRead;
};
