/*
 * Follows events through three layers: a Listener that runs the handlers bound to an event type, a
 * dispatcher that passes a triggered event to the listeners subscribed under its key, and a game
 * object that passes one on to its components. A dispatched event reaches a handler only if the
 * handler is bound on a listener and that listener is subscribed with the dispatcher. Recorders
 * write into a log owned by the test, so both the calls and their order can be compared. The
 * dispatcher is one shared instance, so its tests leave no listener behind in it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Composition/Events.h"
#include "TestComponents.h"

using namespace compfixture;

namespace {

// Records its calls; optionally runs an action from inside a handler.
struct Recorder {
    // Keeps only a pointer to the log, so the log must outlive the recorder. The tests declare it
    // first for that reason.
    Recorder(std::vector<std::string>* log_, std::string tag_) : log(log_), tag(std::move(tag_)) {}
    std::vector<std::string>* log;
    std::string tag;
    // Runs after the tag is written, so the log shows the order of calls even when the action
    // changes the bindings.
    std::function<void()> action;
    void OnHit(const QEZ::OnCollisionStarted&) {
        log->push_back(tag);
        if (action) action();
    }
    void OnUpgrade(const OnPowerUpUpgrade&) { log->push_back(tag + " upgrade"); }
};

// The key depends on the event's type and not on the object, so a temporary is enough to obtain
// it.
const char* UpgradeKey() { return QEZ::GetTypeIdName(OnPowerUpUpgrade()); }

}  // namespace

TEST(Events, KeysAreOnePerTypeForStaticAndDynamicType) {
    QEZ::OnCollisionStarted started;
    const QEZ::Event& asBase = started;
    // The key must come from the dynamic type: an event handed on as a plain Event reference still
    // has to find the handlers of its real type.
    EXPECT_STREQ(QEZ::GetTypeIdName(asBase), QEZ::GetTypeIdName(QEZ::OnCollisionStarted()));
    EXPECT_STRNE(QEZ::GetTypeIdName(QEZ::OnCollisionStarted()), QEZ::GetTypeIdName(QEZ::OnCollisionEnded()));
}

TEST(Events, HandlersRunInSubscriptionOrderAndDuplicatesTwice) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    QEZ::Listener map;
    map.Subscribe(&a, &Recorder::OnHit);
    map.Subscribe(&b, &Recorder::OnHit);
    // Binding the same handler again adds a second entry at the end instead of being merged with
    // the first, hence a, b, a.
    map.Subscribe(&a, &Recorder::OnHit);
    map.Subscribe(&a, &Recorder::OnUpgrade);
    map.HandleEvent(QEZ::OnCollisionStarted());
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
    log.clear();
    map.HandleEvent(QEZ::OnCollisionEnded());  // nobody bound: nothing
    map.HandleEvent(OnPowerUpUpgrade());
    EXPECT_EQ(log, (std::vector<std::string>{"a upgrade"}));
}

TEST(Events, AnEventNobodyHeardIsHeardOnceSomebodySubscribes) {
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    QEZ::Listener map;
    // These two go unheard and are not kept for later: after subscribing, only the third one
    // reaches the log. They must not stop the later binding from being found either.
    map.HandleEvent(QEZ::OnCollisionStarted());
    map.HandleEvent(QEZ::OnCollisionStarted());
    map.Subscribe(&a, &Recorder::OnHit);
    map.HandleEvent(QEZ::OnCollisionStarted());
    map.HandleEvent(OnPowerUpUpgrade());
    map.Subscribe(&a, &Recorder::OnUpgrade);
    map.HandleEvent(OnPowerUpUpgrade());
    map.HandleEvent(QEZ::OnCollisionStarted());
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a upgrade", "a"}));
}

TEST(Events, ABindingAppendedDuringDeliveryRunsInTheSameDelivery) {
    std::vector<std::string> log;
    QEZ::Listener map;
    Recorder late{&log, "late"};
    Recorder first{&log, "first"};
    int appended = 0;
    // Each late call appends one more, enough to move the list's storage.
    late.action = [&] {
        // The first handler binds late once. Late calls 1 to 19 each bind another and the 20th
        // stops, which makes 20 late entries after one first: 21 in all. Delivery therefore has to
        // look at the list's current length and must not hold iterators or references into it
        // across a handler call.
        if (++appended < 20) map.Subscribe(&late, &Recorder::OnHit);
    };
    first.action = [&] { map.Subscribe(&late, &Recorder::OnHit); };
    map.Subscribe(&first, &Recorder::OnHit);
    map.HandleEvent(QEZ::OnCollisionStarted());
    ASSERT_EQ(log.size(), 21u);
    EXPECT_EQ(log[0], "first");
    EXPECT_EQ(log[20], "late");
}

TEST(Events, DroppedBindingsAreSkippedEvenMidDelivery) {
    std::vector<std::string> log;
    QEZ::Listener map;
    Recorder a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    // Drops b while the delivery is still at a, so b's turn must be passed over without also
    // losing c, which stands behind it.
    a.action = [&] { map.DropBindingsOf(&b); };
    b.action = [&] { map.DropBindingsOf(&b); };
    map.Subscribe(&a, &Recorder::OnHit);
    map.Subscribe(&b, &Recorder::OnHit);
    map.Subscribe(&c, &Recorder::OnHit);
    map.Subscribe(&b, &Recorder::OnUpgrade);
    map.HandleEvent(QEZ::OnCollisionStarted());
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    // Dropping goes by subscriber and covers all event types: of three collision bindings a and c
    // remain, and b's upgrade binding goes as well although that event was never sent.
    EXPECT_EQ(map.BindingCount(QEZ::GetTypeIdName(QEZ::OnCollisionStarted())), 2u);
    EXPECT_EQ(map.BindingCount(UpgradeKey()), 0u);

    // A handler dropping its own binding finishes its call.
    log.clear();
    c.action = [&] { map.DropBindingsOf(&c); };
    a.action = nullptr;
    // The first event reaches a and c, and c then removes itself. The second reaches only a, which
    // gives a, c, a.
    map.HandleEvent(QEZ::OnCollisionStarted());
    map.HandleEvent(QEZ::OnCollisionStarted());
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "a"}));
}

TEST(EventDispatcherTest, OnlyObjectsWithABindingReact) {
    std::vector<std::string> log;
    Recorder r{&log, "r"};
    // Both get subscribed with the dispatcher but only one has a handler, which shows that being
    // subscribed there is not enough to react.
    QEZ::Listener bound, unbound;
    bound.Subscribe(&r, &Recorder::OnUpgrade);
    EventDispatcher* d = EventDispatcher::Instance();
    d->Subscribe(&bound, UpgradeKey());
    d->Subscribe(&unbound, UpgradeKey());
    d->Trigger(OnPowerUpUpgrade());
    EXPECT_EQ(log, (std::vector<std::string>{"r upgrade"}));
    d->Trigger(OnEnemyHitted());  // no entry: nothing
    EXPECT_EQ(log.size(), 1u);
    d->Unsubscribe(&bound, UpgradeKey());
    d->Unsubscribe(&unbound, UpgradeKey());
    EXPECT_EQ(d->ListenerCount(UpgradeKey()), 0u);
}

// The dispatcher keeps one entry per subscription: two entries give two deliveries, and each
// Unsubscribe takes away one. An unknown key or a listener no longer present changes nothing.
TEST(EventDispatcherTest, UnsubscribingOneDuplicateLeavesOne) {
    std::vector<std::string> log;
    Recorder r{&log, "r"};
    QEZ::Listener listener;
    listener.Subscribe(&r, &Recorder::OnUpgrade);
    EventDispatcher* d = EventDispatcher::Instance();
    d->Subscribe(&listener, UpgradeKey());
    d->Subscribe(&listener, UpgradeKey());
    d->Trigger(OnPowerUpUpgrade());
    EXPECT_EQ(log.size(), 2u);
    d->Unsubscribe(&listener, UpgradeKey());
    d->Unsubscribe(&listener, "no such key");
    log.clear();
    d->Trigger(OnPowerUpUpgrade());
    EXPECT_EQ(log.size(), 1u);
    d->Unsubscribe(&listener, UpgradeKey());
    d->Unsubscribe(&listener, UpgradeKey());  // not subscribed: nothing
    EXPECT_EQ(d->ListenerCount(UpgradeKey()), 0u);
}

TEST(EventDispatcherTest, ListenersLeavingDuringATriggerSkipNobodyElse) {
    std::vector<std::string> log;
    EventDispatcher* d = EventDispatcher::Instance();
    QEZ::Listener first, second, third;
    Recorder r1{&log, "1"}, r2{&log, "2"}, r3{&log, "3"};
    // Takes its own listener out of the dispatcher in the middle of a trigger. If the entry were
    // simply erased, the second listener would move into the place already visited and be skipped.
    struct Leaver {
        EventDispatcher* d;
        QEZ::Listener* self;
        void OnUpgrade(const OnPowerUpUpgrade&) { d->Unsubscribe(self, QEZ::GetTypeIdName(OnPowerUpUpgrade())); }
    } leaver{d, &first};
    first.Subscribe(&leaver, &Leaver::OnUpgrade);
    // Bound behind the leaver on the same listener. It still runs, because leaving the dispatcher
    // does not touch the listener's own bindings.
    first.Subscribe(&r1, &Recorder::OnUpgrade);
    second.Subscribe(&r2, &Recorder::OnUpgrade);
    third.Subscribe(&r3, &Recorder::OnUpgrade);
    d->Subscribe(&first, UpgradeKey());
    d->Subscribe(&second, UpgradeKey());
    d->Subscribe(&third, UpgradeKey());
    d->Trigger(OnPowerUpUpgrade());
    EXPECT_EQ(log, (std::vector<std::string>{"1 upgrade", "2 upgrade", "3 upgrade"}));
    EXPECT_EQ(d->ListenerCount(UpgradeKey()), 2u);
    d->Unsubscribe(&second, UpgradeKey());
    d->Unsubscribe(&third, UpgradeKey());
}

TEST(EventDispatcherTest, ADestroyedListenerLeavesTheDispatcher) {
    EventDispatcher* d = EventDispatcher::Instance();
    {
        // Subscribed twice, so its destructor has to remove both entries and not just the first it
        // finds.
        QEZ::Listener shortLived;
        d->Subscribe(&shortLived, UpgradeKey());
        d->Subscribe(&shortLived, UpgradeKey());
    }
    EXPECT_EQ(d->ListenerCount(UpgradeKey()), 0u);
    d->Trigger(OnPowerUpUpgrade());  // would reach freed memory otherwise
}

using ObjectEvents = ObjectModel;

TEST_F(ObjectEvents, ComponentsHearInInitializeOrderAndRemovedOnesStopHearing) {
    std::unique_ptr<QEZ::GameObject> object(MakeObject("O", {"Hearer", "DataComp", "Hearer"}));
    object->GetComps()[0]->name = "first";
    object->GetComps()[2]->name = "second";
    object->Initialize();
    // Initializing can write log lines of its own, and only the hits are of interest here.
    gLog.clear();
    object->HandleEvent(QEZ::OnCollisionStarted());
    EXPECT_EQ(gLog, (std::vector<std::string>{"Hit first", "Hit second"}));

    // Removing the component must also drop its binding on the object, or the next event would
    // call into a deleted component.
    object->RemoveComp(object->GetComps()[0]);
    gLog.clear();
    object->HandleEvent(QEZ::OnCollisionStarted());
    EXPECT_EQ(gLog, (std::vector<std::string>{"Hit second"}));
    object->Shutdown();
}
