// The application's job files: run from the desktop after asking, one at a time.
#include "app/App.h"

#include "platform/Interaction.h"
#include "platform/Labels.h"
#include "tools/JobFile.h"
#include "tools/JobRunner.h"

#include <QScopeGuard>

void App::RunJob(const FileRef &file)
{
    jobQueue_.append(file);
    // The question below waits in an event loop, where another open request
    // may arrive: it joins the queue that the running loop works through.
    if (runningJobs_)
        return;
    runningJobs_ = true;
    const auto done = qScopeGuard([this] { runningJobs_ = false; jobQueue_.clear(); });
    while (!jobQueue_.isEmpty()) {
        const JobFile job = JobFile::open(jobQueue_.takeFirst());
        const JobRunner runner(exportApplicationFacts(), *this);
        if (job.loaded) {
            Question question;
            question.text = JobRunner::confirmation(job);
            question.buttons = {{QStringLiteral("run"), Labels::text("jobrun", "Run")},
                                {QStringLiteral("cancel"), Labels::text("cancel", "Cancel")}};
            question.defaultButton = QStringLiteral("run");
            question.cancelButton = QStringLiteral("cancel");
            if (Interaction::current().ask(question) != QLatin1String("run"))
                continue;
        }
        runner.run(job);
    }
}
