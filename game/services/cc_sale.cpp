/*
 * Fetches the list of other games over the network and hands the parsed result to the services
 * facade. Start lets one copy live and begins a delayed request; its reply goes through
 * TakeDocument, which decides whether the result is usable. A missing host or network ends the
 * routine early and leaves loaded false.
 */
#include "game/services/cc_sale.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/services/cc_interface.h"
#include "game/services/more_games.h"
#include "game/services/net_component.h"
#include "game/services/server_hosts.h"

namespace game {

void CC_Sale::Start() {
  if (current && current != this) {
    engine::Runtime::Current()->Destroy(&gameObject());
    return;
  }
  current = this;
  StartRoutine(IELoad());
}

void CC_Sale::OnDestroy() {
  // A duplicate destroyed in Start also gets here, and must not clear the first copy's
  // registration.
  if (current == this) current = nullptr;
}

engine::Routine CC_Sale::IELoad() {
  co_await engine::WaitForSeconds{2};
  IdGame = ServerHosts::PackageId();
  std::string host = ServerHosts::MoreGames();
  NetComponent* net = NetComponent::Instance();
  if (host.empty() || !net || !NetComponent::HasNetwork()) {
    engine::Log::Info("more games: no host configured (moregames.host) or no network in this run; the list stays empty");
    co_return;
  }
  // The reply can outlive this component, so the callback holds a Ref and drops the document when
  // it gives null.
  engine::Ref<CC_Sale> self(this);
  net->Get(
      host + kPath,
      [self](const engine::net::HttpResponse& reply) {
        if (CC_Sale* s = self.Get()) s->TakeDocument(reply.body);
      },
      [](const engine::net::HttpResponse&) { engine::Log::Info("don't load!"); });
}

void CC_Sale::TakeDocument(const std::string& text) {
  std::vector<MoreGame> games;
  std::string error;
  switch (ReadMoreGames(text, IdGame, games, &error)) {
    case MoreGamesRead::Ignored:
      engine::Log::Info("don't load!");
      return;
    case MoreGamesRead::Nothing:
      engine::Log::Info(" something else!");
      return;
    case MoreGamesRead::Broken:
      engine::Log::Error("more games list: " + error + "; the apps before it are kept");
      // Leaves the switch instead of returning, so the games read before the error still reach the
      // facade and count as loaded.
      break;
    case MoreGamesRead::Read:
      break;
  }
  loaded = true;
  if (CC_Interface::current) CC_Interface::current->AddMoreGames(games);
}

PINFOLD_COMPONENT(CC_Sale);

}  // namespace game
