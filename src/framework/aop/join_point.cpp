#include "framework/aop/join_point.h"

#include "framework/helpers/type_name_helper.h"

namespace Quorin::AopParadigm {

JoinPointDefinition::JoinPointDefinition(std::string joinPointId, AdviceHandler joinPointHandler)
    : _joinPointId(std::move(joinPointId)), _joinPointHandler(std::move(joinPointHandler)) {}

std::string JoinPointDefinition::GetJoinPointId(std::type_index joinPointType) {
    return Modules::Quorin::TypeNameHelper::GetTypeDisplayName(joinPointType, false);
}

std::shared_ptr<JoinPointDefinition> JoinPointDefinition::CreateJoinPointDefenition(
    std::type_index joinPointType, AdviceHandler handler) {
    return std::make_shared<JoinPointDefinition>(GetJoinPointId(joinPointType), std::move(handler));
}

}  // namespace Quorin::AopParadigm
