/*
 * Runs actions on nodes and steps them once per update. Each target has one entry, which exists
 * only while it has actions; a list keeps the entries in order and a map finds them by node.
 * Starting, stopping and stepping can call back into the manager, so removal settles both tables
 * before it stops or releases anything, and update works from a snapshot.
 */
#include "engine/ActionManager.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

namespace {

struct Entry {
    // Owning the target keeps the node alive while the entry exists, so the raw node keys in
    // byTarget stay valid.
    RefPtr<Node> target;
    std::vector<RefPtr<Action>> actions; // in the order they were added
    bool paused = false;
};

} // namespace

struct ActionManager::Data {
    std::vector<std::unique_ptr<Entry>> entries; // in the order the targets arrived
    // Points at entries owned by the vector. Each entry has its own allocation, so the vector can
    // grow or shift without breaking these pointers.
    std::unordered_map<const Node*, Entry*> byTarget;

    Entry* find(const Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    // Forgets `entry`; the caller releases the returned target once its own state is settled,
    // because the release may destroy the node and its destructor may call back in here.
    RefPtr<Node> erase(Entry* entry) {
        RefPtr<Node> target = std::move(entry->target);
        byTarget.erase(target.get());
        auto it = std::find_if(entries.begin(), entries.end(),
                               [entry](const std::unique_ptr<Entry>& e) { return e.get() == entry; });
        // Moved out first so that the entry and any actions left in it are destroyed on return,
        // when neither table refers to it any more.
        std::unique_ptr<Entry> dead = std::move(*it);
        entries.erase(it);
        return target;
    }
};

ActionManager::ActionManager() : m_data(std::make_unique<Data>()) {}

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: an action was started with a null %s; ignored", action ? "node" : "action");
        return;
    }
    if (action->isStarted()) {
        log("ActionManager: an action that already runs was started again; run a clone instead");
        return;
    }
    Entry* entry = m_data->find(target);
    if (!entry) {
        auto fresh = std::make_unique<Entry>();
        fresh->target = target;
        // Applies to a new entry only; an action added to a known target follows the pause state
        // that entry already has.
        fresh->paused = paused;
        entry = fresh.get();
        m_data->byTarget.emplace(target, entry);
        m_data->entries.push_back(std::move(fresh));
    }
    entry->actions.emplace_back(action);
    // Started last, with the action already listed, so that code reached from the start can find
    // it here.
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->isStarted()) return;
    Entry* entry = m_data->find(action->target());
    if (!entry) return; // a part of some composite, which the composite stops itself
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it == entry->actions.end()) return;
    // Taken over before the slot is erased, because the list may hold the last reference and stop
    // still has to be called.
    RefPtr<Action> keep = std::move(*it);
    entry->actions.erase(it);
    // The last action takes the entry with it, and the pause state too: an action added to that
    // node later starts from its own paused argument.
    RefPtr<Node> target = entry->actions.empty() ? m_data->erase(entry) : RefPtr<Node>();
    keep->stop();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = m_data->find(target);
    if (!entry) return;
    std::vector<RefPtr<Action>> actions = std::move(entry->actions);
    RefPtr<Node> keep = m_data->erase(entry);
    // Stopping one action may already have stopped another in this list or started it on a
    // different node, so the target is compared first.
    for (const RefPtr<Action>& action : actions)
        if (action->target() == target) action->stop();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    // Takes the earliest added action with this tag; others with the same tag keep running.
    if (Action* action = actionByTag(tag, target)) removeAction(action);
}

Action* ActionManager::actionByTag(int tag, const Node* target) const {
    if (const Entry* entry = m_data->find(target))
        for (const RefPtr<Action>& action : entry->actions)
            if (action->tag() == tag) return action.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = m_data->find(target);
    return entry ? entry->actions.size() : 0;
}

std::size_t ActionManager::numberOfRunningActions() const {
    std::size_t count = 0;
    for (const auto& entry : m_data->entries)
        count += entry->actions.size();
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    // A node without actions has no entry to mark, so pausing it has no effect on actions added
    // later.
    if (Entry* entry = m_data->find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = m_data->find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = m_data->find(target);
    return entry && entry->paused;
}

void ActionManager::removeAllActions() {
    // An action added while these are being stopped goes into the emptied tables and is left alone
    // by this call.
    std::vector<std::unique_ptr<Entry>> entries = std::move(m_data->entries);
    m_data->entries.clear();
    m_data->byTarget.clear();
    for (const auto& entry : entries)
        for (const RefPtr<Action>& action : entry->actions)
            if (action->target() == entry->target.get()) action->stop();
    // `entries` goes here, releasing actions and targets with the manager already empty.
}

void ActionManager::update(Seconds dt) {
    // WARNING: any step may add or remove actions, pause targets or remove nodes from the
    // scene; the snapshot keeps every object alive, and each one is checked again before it
    // is stepped.
    std::vector<std::pair<RefPtr<Node>, RefPtr<Action>>> snapshot;
    // An action first added during this update is not in the snapshot and gets its first step in
    // the next one.
    for (const auto& entry : m_data->entries) {
        if (entry->paused) continue;
        for (const RefPtr<Action>& action : entry->actions)
            snapshot.emplace_back(entry->target, action);
    }
    for (const auto& [target, action] : snapshot) {
        const Entry* entry = m_data->find(target.get());
        if (!entry || entry->paused) continue;
        if (std::find(entry->actions.begin(), entry->actions.end(), action) == entry->actions.end()) continue;
        action->step(dt);
        // A callback may have removed the action during its own step; removeAction then sees that
        // it is not started and does nothing.
        if (action->isDone()) removeAction(action.get());
    }
}

} // namespace engine
