#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "base/value.h"
#include "services/contracts/ab_test_data.h"

/// The contracts of a remote experiment service. The game ships without one.
namespace Modules::General::Abstraction {

class IAbTestManifestInfo : public virtual Base::Object {
public:
    virtual std::string AbTestGroupName() const = 0;
    virtual void SetAbTestGroupName(std::string name) = 0;
    virtual std::string ETag() const = 0;
    virtual void SetETag(std::string tag) = 0;
};

class IAbTestServiceData : public virtual Base::Object {
public:
    virtual std::string ManifestVersion() const = 0;
    virtual void SetManifestVersion(std::string version) = 0;
    virtual Base::Value ManifestData() const = 0;
    virtual void SetManifestData(Base::Value data) = 0;
    virtual bool IsModified() const = 0;
    virtual std::shared_ptr<IAbTestManifestInfo> GetManifestInfo() = 0;
    virtual void SetModified() = 0;
};

class IAbTestDataModel : public virtual Base::Object {
public:
    virtual int Percent() const = 0;
    virtual void SetPercent(int percent) = 0;
    virtual Base::Value Data() const = 0;
    virtual void SetData(Base::Value data) = 0;
    /// A group's name and its data.
    virtual std::pair<std::string, Base::Value> GetRandomTestData() = 0;
};

class IRemoteConfigModel : public virtual Base::Object {
public:
    virtual std::string Version() const = 0;
    virtual void SetVersion(std::string version) = 0;
    virtual Base::Value Data() const = 0;
    virtual void SetData(Base::Value data) = 0;
};

class IAbTestManifestModel : public virtual Base::Object {
public:
    virtual std::shared_ptr<IAbTestDataModel> AbTest() const = 0;
    virtual void SetAbTest(std::shared_ptr<IAbTestDataModel> test) = 0;
    virtual std::shared_ptr<IRemoteConfigModel> RemoteConfig() const = 0;
    virtual void SetRemoteConfig(std::shared_ptr<IRemoteConfigModel> config) = 0;
};

class IAbTestService : public virtual Base::Object {
public:
    using DataByClass = std::map<std::type_index, std::shared_ptr<IAbTestData>>;

    virtual DataByClass TestsData() const = 0;
    virtual void SetTestsData(DataByClass data) = 0;
    virtual bool ShouldUseTestUrl() const = 0;
    virtual void SetShouldUseTestUrl(bool shouldUse) = 0;
    virtual std::shared_ptr<IAbTestManifestModel> RemoteManifestModel() const = 0;
    virtual std::string GetDefaultGroupName() const = 0;
    virtual std::string CurrentGroupName() const = 0;

    /// The defaults when no experiment supplies a `T`.
    template <class T>
    std::shared_ptr<T> GetTestData() {
        auto data = std::dynamic_pointer_cast<T>(FindTestData(typeid(T)));
        return data ? data : std::make_shared<T>();
    }

    virtual std::shared_ptr<IAbTestServiceData> LoadServiceData() = 0;
    virtual void SetManifest(std::shared_ptr<IAbTestManifestModel> model, const std::string& groupName,
                             const Base::Value& groupData, const std::string& eTag) = 0;
    virtual void ResetAbTestData() = 0;

protected:
    virtual std::shared_ptr<IAbTestData> FindTestData(std::type_index type) = 0;
};

}  // namespace Modules::General::Abstraction
