#pragma once
// A help file read through one large block at a time, for the search: it reads every node
// of a file, mostly in file order, where rewinding and seeking a stdio stream per node and
// taking it a character at a time would cost most of the search.

#include "viewer/helpfile.h"
#include "viewer/helpline.h"

#include <cstdint>
#include <cstdio>

enum : int { HELP_BLOCK_BYTES = 1 << 16 };

struct help_block {
    std::FILE* file = nullptr;
    char* bytes = nullptr;  // HELP_BLOCK_BYTES of the file from byte `start` on
    std::int64_t start = 0; // file position of bytes[0]
    int length = 0;         // bytes held
    int at = 0;             // the next byte to read
    bool ended = false;     // the block ends where the file does
};

// Reads from `file` through `bytes` (HELP_BLOCK_BYTES long), from its first byte.
void help_blockopen(help_block* block, std::FILE* file, char* bytes);
// Goes to byte `position` of the file; false when it lies past the end or cannot be read.
bool help_blockseek(help_block* block, std::int32_t position);
// Holds the bytes from `position` on in one run from bytes[0] (block->at is 0 then): those
// already held are moved to the front and the rest of the block is read after them, unless
// `wanted` of them are held already (then only `at` moves) or the file ends before. False
// for a negative position.
bool help_blockhold(help_block* block, std::int32_t position, int wanted);
// help_readline's read, byte for byte the same, from the block.
bool help_blockline(help_block* block, help_line* line);
// help_readnode's read, byte for byte the same, from the block.
void help_blocknode(help_block* text, std::int32_t position, help_node* node);

// The ways the search can make its byte masks: the fastest the processor has (as it starts),
// 64 bytes at a time, 32 at a time, 16 at a time, one byte at a time.
enum help_maskway : int { HELP_MASKS_BEST, HELP_MASKS_AVX512, HELP_MASKS_AVX2, HELP_MASKS_SSE2, HELP_MASKS_BYTES };
// Makes the search build its masks the given way from now on; false, and nothing changed,
// when this build or processor lacks it. Tests run the search each way.
bool help_searchmasks(help_maskway way);
