// The walk through the embedded corpus: the line at lineStart is copied into
// sourceLine, and lineStart moves on past its LF. Neither the copy nor the
// walk ever leaves its block.
#include "conformance/runner.h"
#include "core/variant.h"
#include "encoder/state.h"

Word lineStart = 0;
Dword linesRun = 0;

namespace {

CStr ConfCorpusSource() { return ConfBlock(buildVariant->corpusSource, buildVariant->corpusSourceSize); }

}  // namespace

// The corpus ends at a NUL where a line would begin, or at the block's end.
Word ConfCorpusEnded() {
    CStr corpus = ConfCorpusSource();
    return lineStart >= corpus.size || corpus.at[lineStart] == 0 ? 1 : 0;
}

// Copies the line up to and including its CR. A line is cut, and ended with
// CR, where a NUL or the block's end comes before its CR, or after 127
// characters, so that sourceLine always holds a CR within its 128 bytes.
void ConfFetchLine() {
    CStr corpus = ConfCorpusSource();
    for (Word i = 0; i < SourceLineSize - 1; ++i) {
        Byte b = StrGet(corpus, Dword{lineStart} + i);
        sourceLine[i] = b == 0 ? CR : b;
        if (sourceLine[i] == CR) return;
    }
    sourceLine[SourceLineSize - 1] = CR;
}

// Moves past the LF that ends the current line. A line with no LF before the
// block's end is the last: lineStart then stands at the end of the block.
void ConfNextLine() {
    CStr corpus = ConfCorpusSource();
    Word at = lineStart;
    while (at < corpus.size && corpus.at[at] != LF) ++at;
    lineStart = at < corpus.size ? static_cast<Word>(at + 1) : corpus.size;
    ++linesRun;
}
