/*
 * Holds the shared pointer to the active host and offers the shortest way to start one.
 * CreateDefault gives a builder, BuildAndRunAsync builds and runs its host, the run attaches that
 * host here, and its quit detaches it again.
 */
#include "framework_ext/host/app_host.h"

#include <unistd.h>

#include "base/text.h"
#include "engine/core/log.h"
#include "framework_ext/host/common_app_host.h"
#include "framework_ext/storage/storage_service.h"

namespace Modules::Quorin {

namespace {

Base::Static<std::shared_ptr<IAppHost>> activeHost;

}  // namespace

std::shared_ptr<IAppHost> AppHost::Instance() {
    return *activeHost;
}

IAppHost& AppHost::RequiredInstance() {
    if (!*activeHost) {
        throw Base::NullReferenceError("No application host is active.");
    }
    return **activeHost;
}

void AppHost::AttachAppHost(std::shared_ptr<IAppHost> host) {
    if (host && *activeHost && host != *activeHost) {
        throw Base::InvalidOperationError("Another application host is already active.");
    }
    *activeHost = std::move(host);
}

void AppHost::DetachAppHost(const IAppHost& host) {
    // Compared by address, so the late quit of one host can't clear the place of another.
    if (activeHost->get() != &host) {
        Engine::Log::Warning("Failed to detach application host because it is not attached.");
        return;
    }
    activeHost->reset();
}

std::shared_ptr<IAppHostBuilder> AppHost::CreateDefault() {
    const auto builder = std::make_shared<CommonAppHostBuilder>();
    AddStorageService(*builder);
    return builder;
}

Base::Task<> BuildAndRunAsync(IAppHostBuilder& builder, LifecycleHandlerPointer handler) {
    // The built host is a temporary; its RunAsync takes a shared pointer to itself first, which
    // keeps it alive.
    return ApplyEngineExceptionLogger(builder.AddAppLifecycleHandler(std::move(handler)).Build()->RunAsync());
}

Base::Task<> ApplyEngineExceptionLogger(const Base::Task<>& task) {
    const Base::CompletionSource<> logged;
    // The continuation completes `logged` after success and failure alike, so awaiting the result
    // doesn't rethrow the error.
    task.ContinueWith([task, logged] {
        Engine::Log::Info(Base::Format("Thread Id = {0}", gettid()));
        if (task.IsFaulted()) {
            Engine::Log::Exception(task.Error());
        }
        logged.TrySetResult();
    });
    return logged.GetTask();
}

}  // namespace Modules::Quorin
