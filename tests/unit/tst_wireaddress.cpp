#include "wire/ServerAddress.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestWireAddress final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meaning"); // kind, host, how it is shown, port; or the error

        const auto row = [](const QString& text, const QString& meaning) {
            QTest::newRow(qPrintable(text)) << text << meaning;
        };
        row(u"irc.example"_s, u"house irc.example irc.example 6667"_s);
        row(u" localhost "_s, u"house localhost localhost 6667"_s);
        row(u"::1"_s, u"house ::1 ::1 6667"_s);
        row(u"chät.example"_s, u"house chät.example chät.example 6667"_s);
        row(u"irc://irc.example"_s, u"plain irc.example irc.example 6667"_s);
        row(u"ircs://irc.example/"_s, u"TLS irc.example irc.example 6697"_s);
        row(u"IRCS://127.0.0.1:7000"_s, u"TLS 127.0.0.1 127.0.0.1 7000"_s);
        row(u"irc://irc.example."_s, u"plain irc.example. irc.example. 6667"_s);
        row(u"irc://[::1]"_s, u"plain ::1 [::1] 6667"_s);
        row(u"ircs://[2001:db8::7]:65535"_s, u"TLS 2001:db8::7 [2001:db8::7] 65535"_s);
        row(u"ircs://bücher.example:1"_s, u"TLS xn--bcher-kva.example xn--bcher-kva.example 1"_s);
        row(u"irc://bücher.de"_s, u"plain xn--bcher-kva.de bücher.de 6667"_s);
        const QString label(63, u'a');
        row("irc://"_L1 + label, "plain "_L1 + label + u' ' + label + " 6667"_L1);

        row({}, u"There is no server's name."_s);
        row(u"two words"_s, u"There is a blank in the address."_s);
        row(u"irc.example/room"_s,
            u"\"irc.example/room\" is no host: a host alone has no \"/\"."_s);
        row(u"me@irc.example"_s, u"\"me@irc.example\" is no host: a host alone has no user."_s);
        row(u"irc.example:6697"_s,
            u"A host alone has no port; with a port it is "
            "irc://irc.example:6697 or, with TLS, ircs://irc.example:6697."_s);
        for (const QString& scheme : {u"http"_s, u""_s})
            row(scheme + "://irc.example"_L1,
                u'"' + scheme +
                    "://\" leads to no chat: an address begins with irc:// or, with "
                    "TLS, with ircs://."_L1);
        for (const QString& text : {u"irc://"_s, u"irc:///"_s, u"irc://:6667"_s})
            row(text, u"There is no server's name behind the \"//\"."_s);
        for (const QString& tail : {u"/room"_s, u"?x"_s, u"#room"_s})
            row("ircs://irc.example:7000"_L1 + tail,
                "The address has to end before \""_L1 + tail +
                    "\": it names a server and nothing on it."_L1);
        row(u"irc://me:secret@irc.example"_s,
            u"The address names a user; who you are stands in the sign-in form."_s);
        for (const QString& port : {u"0"_s, u"65536"_s, u"99999999999"_s, u"+7"_s, u"7x"_s})
            row("irc://irc.example:"_L1 + port,
                u'"' + port + "\" is no port: a port is a number from 1 to 65535."_L1);
        row(u"irc://irc.example:"_s, u"\":\" is no port: a port is a number from 1 to 65535."_s);
        row(u"irc://[::1]7000"_s, u"\"000\" is no port: a port is a number from 1 to 65535."_s);
        for (const QString& host : {u"irc..example"_s, u"irc_*.example"_s, u"-a.example"_s,
                                    QString(64, u'a'), QString(label + u'.').repeated(4)})
            row("irc://"_L1 + host, u'"' + host + "\" is no server's name."_L1);
        row(u"irc://::1"_s, u"An IPv6 address stands in brackets: [::1]."_s);
        row(u"irc://[::1"_s, u"The bracket around the IPv6 address is not closed."_s);
        row(u"irc://[name]"_s, u"\"name\" in the brackets is no IPv6 address."_s);
    }
    void addresses()
    {
        QFETCH(QString, text);
        const ServerAddress address = ServerAddress::parse(text);
        const QString kind = !address.isStandard() ? u"house"_s
                             : address.tls         ? u"TLS"_s
                                                   : u"plain"_s;
        QTEST(address.isValid() ? QStringList({kind, address.host, address.shownHost,
                                               QString::number(address.port)})
                                      .join(u' ')
                                : address.error,
              "meaning");
        QCOMPARE(address.isValid(), !address.host.isEmpty()); // else nothing to connect to
    }
};

QTEST_GUILESS_MAIN(TestWireAddress)
#include "tst_wireaddress.moc"
