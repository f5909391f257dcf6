/*
 * Opens and closes the result file and sets the run's result code: 1 at the start, 0 when opening
 * or closing fails.
 */
#include "format/TreeWalk.h"

#include "entry/FormatOptions.h"
#include "entry/Messages.h"
#include "entry/RunState.h"
#include "support/TextFile.h"

void FormatStyleSheet(const antlr::RefAST& /*firstNode*/)
{
    RunState& run = CurrentRun();
    run.resultCode = 1;
    TextOutputFile result;
    if (!result.Open(Options().resultPath)) {
        CopyMessage(messages::kResultNotOpened);
        run.resultCode = 0;
        return;
    }
    if (!result.Close())
        run.resultCode = 0;
}
