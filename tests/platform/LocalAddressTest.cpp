/*
 * Hand-built interface lists go to ChooseLocalAddress, so the preference is tested independently
 * of the machine's network. Add fills entries, List chains them, and Dotted turns the four
 * resulting octets into text. An IPv4 interface that is up and not loopback wins, loopback is the
 * fallback, and otherwise the call returns false. The last test asks the real machine, so it
 * expects only a non-zero address.
 */
#include "platform/Sockets.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <deque>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <string>
#include <vector>

namespace {

// A list of interfaces as getifaddrs gives it.
struct FakeInterfaces {
    struct Entry {
        ifaddrs ifa{};
        sockaddr_in in{};
        sockaddr_in6 in6{};
    };
    std::deque<Entry> entries;  // stable addresses: entries point into themselves

    // With a null ipv4 and no ipv6 flag, ifa_addr stays null, the case of an interface without an
    // address.
    void Add(unsigned flags, const char* ipv4, bool ipv6 = false) {
        entries.emplace_back();
        Entry& e = entries.back();
        e.ifa.ifa_flags = flags;
        if (ipv6) {
            e.in6.sin6_family = AF_INET6;
            e.ifa.ifa_addr = reinterpret_cast<sockaddr*>(&e.in6);
        } else if (ipv4) {
            e.in.sin_family = AF_INET;
            inet_pton(AF_INET, ipv4, &e.in.sin_addr);
            e.ifa.ifa_addr = reinterpret_cast<sockaddr*>(&e.in);
        }
    }
    // The links are rebuilt on each call, so List must be called again after Add. The nodes belong
    // to this object.
    const ifaddrs* List() {
        for (size_t i = 0; i < entries.size(); ++i)
            entries[i].ifa.ifa_next = i + 1 < entries.size() ? &entries[i + 1].ifa : nullptr;
        return entries.empty() ? nullptr : &entries[0].ifa;
    }
};

std::string Dotted(const unsigned char a[4]) {
    return std::to_string(a[0]) + "." + std::to_string(a[1]) + "." + std::to_string(a[2]) + "." +
           std::to_string(a[3]);
}

TEST(Sockets, LocalAddressIsTheFirstUpNonLoopbackIpv4) {
    FakeInterfaces net;
    net.Add(IFF_UP | IFF_LOOPBACK, "127.0.0.1");
    net.Add(IFF_UP, nullptr);             // no address
    net.Add(0, "10.0.0.1");               // down
    net.Add(IFF_UP, nullptr, true);       // IPv6 only
    net.Add(IFF_UP | IFF_RUNNING, "192.168.1.5");
    // This one qualifies too, so it would show if a later entry replaced the first match.
    net.Add(IFF_UP, "10.1.1.1");
    unsigned char address[4] = {0, 0, 0, 0};
    ASSERT_TRUE(platform::sockets_detail::ChooseLocalAddress(net.List(), address));
    EXPECT_EQ(Dotted(address), "192.168.1.5");  // network byte order: first octet first
}

TEST(Sockets, LocalAddressFallsBackToLoopbackOnly) {
    FakeInterfaces net;
    net.Add(0, "10.0.0.1");
    net.Add(IFF_UP | IFF_LOOPBACK, "127.0.1.1");
    net.Add(IFF_UP | IFF_LOOPBACK, "127.0.0.1");
    unsigned char address[4] = {0, 0, 0, 0};
    ASSERT_TRUE(platform::sockets_detail::ChooseLocalAddress(net.List(), address));
    // Of two loopback entries that are up, the earlier one is taken.
    EXPECT_EQ(Dotted(address), "127.0.1.1");

    FakeInterfaces none;
    none.Add(0, "10.0.0.1");
    // Non-zero start values reveal any write to the output when no address is found.
    unsigned char untouched[4] = {9, 9, 9, 9};
    EXPECT_FALSE(platform::sockets_detail::ChooseLocalAddress(none.List(), untouched));
    EXPECT_FALSE(platform::sockets_detail::ChooseLocalAddress(nullptr, untouched));
    EXPECT_EQ(Dotted(untouched), "9.9.9.9");
}

TEST(Sockets, LocalAddressOfThisMachine) {
    unsigned char address[4] = {0, 0, 0, 0};
    // Every Linux machine has at least its loopback interface up.
    ASSERT_TRUE(platform::GetLocalAddress(address));
    EXPECT_NE(Dotted(address), "0.0.0.0");
}

}  // namespace
