#include "wire/ServerAddress.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestWireAddress final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void right_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ServerAddress>("address");

        const auto row = [](const QString& text, const ServerAddress& address) {
            QTest::newRow(qPrintable(text)) << text << address;
        };
        using enum ServerAddress::Kind;
        const auto house = [](const QString& host) {
            return ServerAddress{House, false, host, host, 6667, {}};
        };
        const auto standard = [](bool tls, const QString& host, const QString& shown, int port) {
            return ServerAddress{Standard, tls, host, shown, port, {}};
        };
        row(u"irc.example"_s, house(u"irc.example"_s));
        row(u" localhost "_s, house(u"localhost"_s));
        row(u"::1"_s, house(u"::1"_s));
        row(u"chät.example"_s, house(u"chät.example"_s));
        row(u"irc://irc.example"_s, standard(false, u"irc.example"_s, u"irc.example"_s, 6667));
        row(u"ircs://irc.example/"_s, standard(true, u"irc.example"_s, u"irc.example"_s, 6697));
        row(u"IRCS://127.0.0.1:7000"_s, standard(true, u"127.0.0.1"_s, u"127.0.0.1"_s, 7000));
        row(u"irc://[::1]"_s, standard(false, u"::1"_s, u"[::1]"_s, 6667));
        row(u"ircs://[2001:db8::7]:65535"_s,
            standard(true, u"2001:db8::7"_s, u"[2001:db8::7]"_s, 65535));
        row(u"ircs://bücher.example:1"_s,
            standard(true, u"xn--bcher-kva.example"_s, u"xn--bcher-kva.example"_s, 1));
        row(u"irc://bücher.de"_s, standard(false, u"xn--bcher-kva.de"_s, u"bücher.de"_s, 6667));
    }
    void right()
    {
        QFETCH(QString, text);
        QFETCH(ServerAddress, address);
        const ServerAddress parsed = ServerAddress::parse(text);
        QCOMPARE(parsed.error, QString());
        QCOMPARE(parsed.host, address.host);
        QCOMPARE(parsed.port, address.port);
        QVERIFY(parsed == address);
    }

    void wrong_data()
    {
        QTest::addColumn<QString>("part"); // that the error names

        const auto row = [](const char* text, const QString& part) { QTest::newRow(text) << part; };
        row("", u"no server's name"_s);
        row("two words", u"blank"_s);
        row("irc.example/room", u"\"/\""_s);
        row("me@irc.example", u"no user"_s);
        row("irc.example:6697", u"ircs://irc.example:6697"_s);
        row("http://irc.example", u"\"http://\""_s);
        row("://irc.example", u"\"://\""_s);
        row("irc://", u"no server's name behind"_s);
        row("irc://:6667", u"no server's name behind"_s);
        row("irc://irc.example/room", u"\"/room\""_s);
        row("ircs://irc.example:7000#room", u"\"#room\""_s);
        row("irc://irc.example?x", u"\"?x\""_s);
        row("irc://me:secret@irc.example", u"user"_s);
        row("irc://irc.example:0", u"\"0\" is no port"_s);
        row("irc://irc.example:70000", u"\"70000\" is no port"_s);
        row("irc://irc.example:99999999999", u"\"99999999999\" is no port"_s);
        row("irc://irc.example:+7", u"\"+7\" is no port"_s);
        row("irc://irc.example:", u"\":\" is no port"_s);
        row("irc://irc..example", u"\"irc..example\" is no server's name"_s);
        row("irc://irc_*.example", u"\"irc_*.example\" is no server's name"_s);
        row("irc://::1", u"[::1]"_s);
        row("irc://[::1", u"not closed"_s);
        row("irc://[name]", u"no IPv6 address"_s);
        row("irc://[::1]7000", u"is no port"_s);
    }
    void wrong()
    {
        QFETCH(QString, part);
        const ServerAddress address =
            ServerAddress::parse(QString::fromUtf8(QTest::currentDataTag()));
        QVERIFY2(address.error.contains(part), qPrintable(address.error));
        QCOMPARE(address.host, QString()); // nothing to connect to
        QVERIFY(!address.error.contains("secret"_L1) && !address.isValid());
    }
};

QTEST_GUILESS_MAIN(TestWireAddress)
#include "tst_wireaddress.moc"
