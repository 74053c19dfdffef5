<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AlvoraApp</name>
    <message>
        <source>Unrecoverable Error. Quiting</source>
        <translation>Nicht behebbarer Fehler. Das Programm wird beendet</translation>
    </message>
</context>
<context>
    <name>AppMessage</name>
    <message>
        <source>          Alvora        Version </source>
        <translation>          Alvora        Version </translation>
    </message>
    <message>
        <source>          Database          Version </source>
        <translation>          Datenbank          Version </translation>
    </message>
    <message>
        <source>          Written by the Alvora developers</source>
        <translation>          Geschrieben von den Alvora-Entwicklern</translation>
    </message>
    <message>
        <source>          Free software: share it with anyone</source>
        <translation>          Freie Software: Geben Sie sie an jeden weiter</translation>
    </message>
    <message>
        <source>Server could not be found or there is not an Internet connection </source>
        <translation>Der Server wurde nicht gefunden oder es besteht keine Internetverbindung </translation>
    </message>
    <message>
        <source>No updates found at this time</source>
        <translation>Zurzeit sind keine Aktualisierungen verfügbar</translation>
    </message>
    <message>
        <source>Update downloaded successfuly</source>
        <translation>Die Aktualisierung wurde erfolgreich heruntergeladen</translation>
    </message>
    <message>
        <source>This organization does not have a web service</source>
        <translation>Diese Organisation bietet keinen Webdienst an</translation>
    </message>
    <message>
        <source>The server may be busy or no Internet connection is present. Please try again later</source>
        <translation>Der Server ist möglicherweise ausgelastet oder es besteht keine Internetverbindung. Bitte versuchen Sie es später erneut</translation>
    </message>
    <message>
        <source>Normal operation can be resumed</source>
        <translation>Sie können normal weiterarbeiten</translation>
    </message>
    <message>
        <source>Failed to contact mail server. Press Send to retry</source>
        <translation>Der Mailserver konnte nicht erreicht werden. Klicken Sie auf Senden, um es erneut zu versuchen</translation>
    </message>
    <message>
        <source>This service is unavailable at this time. Please try again later</source>
        <translation>Dieser Dienst ist zurzeit nicht verfügbar. Bitte versuchen Sie es später erneut</translation>
    </message>
    <message>
        <source>Notice sent. Thank you</source>
        <translation>Nachricht gesendet. Vielen Dank</translation>
    </message>
    <message>
        <source>With the present options the maximum donation is: $</source>
        <translation>Mit den aktuellen Einstellungen beträgt die höchstmögliche Spende: $</translation>
    </message>
    <message>
        <source>Your local database seems to be newer than the one at our server and that is not possible.</source>
        <translation>Ihre lokale Datenbank scheint neuer zu sein als die auf unserem Server, und das ist nicht möglich.</translation>
    </message>
    <message>
        <source>We sugest you to reinstall the software after checking for viruses.</source>
        <translation>Wir empfehlen Ihnen, das Programm nach einer Virenprüfung neu zu installieren.</translation>
    </message>
    <message>
        <source>Select Go to ALV web site from the Help menu to download a clean copy</source>
        <translation>Wählen Sie im Menü Hilfe den Eintrag Zu ALV im Web, um eine saubere Kopie herunterzuladen</translation>
    </message>
    <message>
        <source>Recoverable Error #0</source>
        <translation>Behebbarer Fehler Nr. 0</translation>
    </message>
    <message>
        <source>Input Error</source>
        <translation>Eingabefehler</translation>
    </message>
    <message>
        <source>Failed to Connect</source>
        <translation>Verbindungsfehler</translation>
    </message>
    <message>
        <source>Suspicious Error</source>
        <translation>Verdächtiger Fehler</translation>
    </message>
    <message>
        <source> - Input Error</source>
        <translation> - Eingabefehler</translation>
    </message>
</context>
<context>
    <name>CatalogueUpdate</name>
    <message>
        <source>Would you like to update the list to the new version now?   Note: data from the curren session will be lost</source>
        <translation>Möchten Sie die Liste jetzt auf die neue Version aktualisieren?   Hinweis: Die Daten der aktuellen Sitzung gehen dabei verloren</translation>
    </message>
    <message>
        <source>Updating now will reset the list and your current selections will be discarded. Do you still want to continue?</source>
        <translation>Wenn Sie jetzt aktualisieren, wird die Liste zurückgesetzt und Ihre aktuelle Auswahl verworfen. Möchten Sie trotzdem fortfahren?</translation>
    </message>
    <message>
        <source>Failed to retrieve data from server. Try again later</source>
        <translation>Die Daten konnten nicht vom Server abgerufen werden. Versuchen Sie es später erneut</translation>
    </message>
</context>
<context>
    <name>Checkout</name>
    <message>
        <source>This session could not be added to the history file. Please print it now to keep a copy.</source>
        <translation>Diese Sitzung konnte nicht in die Verlaufsdatei aufgenommen werden. Bitte drucken Sie sie jetzt aus, um eine Kopie zu behalten.</translation>
    </message>
    <message>
        <source>This session is too large to be sent at once. Please split it into two sessions</source>
        <translation>Diese Sitzung ist zu groß, um sie auf einmal zu senden. Bitte teilen Sie sie auf zwei Sitzungen auf</translation>
    </message>
    <message>
        <source> Secure Funds Transfer</source>
        <translation> Sichere Überweisung</translation>
    </message>
</context>
<context>
    <name>ContactInfo</name>
    <message>
        <source>Full Name</source>
        <translation>Vollständiger Name</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Bundesland</translation>
    </message>
    <message>
        <source>Postal Code</source>
        <translation>Postleitzahl</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>First and Last Name is required</source>
        <translation>Vor- und Nachname sind erforderlich</translation>
    </message>
    <message>
        <source>Some of the stored contact details could not be used and were left empty. Please type them again.</source>
        <translation>Einige der gespeicherten Kontaktdaten konnten nicht verwendet werden und wurden leer gelassen. Bitte geben Sie sie erneut ein.</translation>
    </message>
</context>
<context>
    <name>CountryMenu</name>
    <message>
        <source>Unrecoverable Error. You must reinstall the program. Quiting</source>
        <translation>Nicht behebbarer Fehler. Sie müssen das Programm neu installieren. Das Programm wird beendet</translation>
    </message>
</context>
<context>
    <name>DonRankgWindow</name>
    <message>
        <source> Donors Ranking</source>
        <translation> Spenderrangliste</translation>
    </message>
    <message>
        <source>Business Name</source>
        <translation>Firmenname</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>My Name</source>
        <translation>Mein Name</translation>
    </message>
    <message>
        <source>My Business</source>
        <translation>Meine Firma</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Beides</translation>
    </message>
    <message>
        <source>What name would you like to use for your entry on the Donors Ranking?</source>
        <translation>Unter welchem Namen möchten Sie in der Spenderrangliste erscheinen?</translation>
    </message>
</context>
<context>
    <name>DonationSession</name>
    <message>
        <source>This amount is too large. Please type a smaller amount.</source>
        <translation>Dieser Betrag ist zu groß. Bitte geben Sie einen kleineren Betrag ein.</translation>
    </message>
    <message>
        <source> - Input Error</source>
        <translation> - Eingabefehler</translation>
    </message>
    <message>
        <source> in the Donation box and press &lt;Enter&gt; </source>
        <translation> in das Feld Spende ein und drücken Sie &lt;Eingabe&gt; </translation>
    </message>
    <message>
        <source>Choose your preferences: Send Method, Donor Name, Request Certificate, etc</source>
        <translation>Wählen Sie Ihre Einstellungen: Versandart, Spendername, Bescheinigung anfordern usw.</translation>
    </message>
    <message>
        <source>enter the donation as </source>
        <translation>geben Sie die Spende in </translation>
    </message>
    <message>
        <source>Verify your name shows correctly, then enter the donation as </source>
        <translation>Prüfen Sie Ihren Namen und geben Sie dann die Spende in </translation>
    </message>
    <message>
        <source>Enter a name for this donor, then enter the donation as </source>
        <translation>Geben Sie einen Namen für diesen Spender und dann die Spende in </translation>
    </message>
    <message>
        <source>Select from the list an organization to donate to.</source>
        <translation>Wählen Sie in der Liste eine Organisation aus, an die Sie spenden möchten.</translation>
    </message>
    <message>
        <source>Press the Continue button to finalize this session.</source>
        <translation>Klicken Sie auf Weiter, um diese Sitzung abzuschließen.</translation>
    </message>
    <message>
        <source>Select from the list another organization to donate to.</source>
        <translation>Wählen Sie in der Liste eine weitere Organisation aus, an die Sie spenden möchten.</translation>
    </message>
    <message>
        <source>To start over select New Session from the File menu or press Continue to repeat this session</source>
        <translation>Um neu zu beginnen, wählen Sie im Menü Datei den Eintrag Neue Sitzung, oder klicken Sie auf Weiter, um diese Sitzung zu wiederholen</translation>
    </message>
    <message>
        <source>Type a Dollar amount for your Budget (US$) on the Budget box + &lt;Enter&gt;</source>
        <translation>Geben Sie Ihr Budget als Dollarbetrag (US$) in das Feld Budget ein + &lt;Eingabe&gt;</translation>
    </message>
    <message>
        <source> - Last Session: </source>
        <translation> - Letzte Sitzung: </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>You have entered a very large amount of money. Are you sure this is correct</source>
        <translation>Sie haben einen sehr hohen Geldbetrag eingegeben. Ist dieser Betrag wirklich richtig</translation>
    </message>
    <message>
        <source>Alert! </source>
        <translation>Achtung! </translation>
    </message>
    <message>
        <source> A Donation of %1 %2 is larger than the Budget</source>
        <translation> Eine Spende von %1 %2 ist größer als das Budget</translation>
    </message>
    <message>
        <source>With the present options the maximum donation is: $%1.   Would you like to adjust the Budget instead?   </source>
        <translation>Mit den aktuellen Einstellungen beträgt die höchstmögliche Spende: $%1.   Möchten Sie stattdessen das Budget anpassen?   </translation>
    </message>
    <message>
        <source>Type a Dollar amount in the Budget box and press &lt;Enter&gt;</source>
        <translation>Geben Sie einen Dollarbetrag in das Feld Budget ein und drücken Sie &lt;Eingabe&gt;</translation>
    </message>
</context>
<context>
    <name>DonorNames</name>
    <message>
        <source>: a name cannot hold a comma, a line break or control characters, or be longer than %1 characters.</source>
        <translation>: Ein Name darf kein Komma, keinen Zeilenumbruch und keine Steuerzeichen enthalten und nicht länger als %1 Zeichen sein.</translation>
    </message>
    <message>
        <source>One remembered donor name could not be used and was left out of the list</source>
        <translation>Ein gespeicherter Spendername konnte nicht verwendet werden und fehlt in der Liste</translation>
    </message>
    <message>
        <source>%1 remembered donor names could not be used and were left out of the list</source>
        <translation>%1 gespeicherte Spendernamen konnten nicht verwendet werden und fehlen in der Liste</translation>
    </message>
</context>
<context>
    <name>FavoritesBinding</name>
    <message>
        <source>The shares could not be saved; they hold until the program ends.</source>
        <translation>Die Anteile konnten nicht gespeichert werden; sie gelten bis zum Ende des Programms.</translation>
    </message>
</context>
<context>
    <name>FetchWait</name>
    <message>
        <source>Checking whether the server is ready</source>
        <translation>Es wird geprüft, ob der Server bereit ist</translation>
    </message>
    <message>
        <source>Checking your access rights</source>
        <translation>Ihre Zugriffsrechte werden geprüft</translation>
    </message>
    <message>
        <source>Retrieving the fee rates</source>
        <translation>Die Gebührensätze werden abgerufen</translation>
    </message>
    <message>
        <source>Retrieving the year-to-date totals</source>
        <translation>Die Jahressummen werden abgerufen</translation>
    </message>
    <message>
        <source>Checking for a new organization list</source>
        <translation>Es wird nach einer neuen Organisationsliste gesucht</translation>
    </message>
    <message>
        <source>Retrieving the news</source>
        <translation>Die Neuigkeiten werden abgerufen</translation>
    </message>
    <message>
        <source>Retrieving the new organization list</source>
        <translation>Die neue Organisationsliste wird abgerufen</translation>
    </message>
    <message>
        <source>Retrieving Information</source>
        <translation>Informationen werden abgerufen</translation>
    </message>
    <message>
        <source>. Please wait...</source>
        <translation>. Bitte warten...</translation>
    </message>
    <message>
        <source>
Server: </source>
        <translation>
Server: </translation>
    </message>
</context>
<context>
    <name>FieldText</name>
    <message>
        <source>A name cannot hold a comma. Please type it without one.</source>
        <translation>Ein Name darf kein Komma enthalten. Bitte geben Sie ihn ohne Komma ein.</translation>
    </message>
    <message>
        <source>This text cannot hold a ^. Please type it without one.</source>
        <translation>Dieser Text darf kein ^ enthalten. Bitte geben Sie ihn ohne dieses Zeichen ein.</translation>
    </message>
    <message>
        <source>This text cannot hold a line break. Please type it on one line.</source>
        <translation>Dieser Text darf keinen Zeilenumbruch enthalten. Bitte geben Sie ihn in einer Zeile ein.</translation>
    </message>
    <message>
        <source>This text holds control characters. Please type it without them.</source>
        <translation>Dieser Text enthält Steuerzeichen. Bitte geben Sie ihn ohne diese ein.</translation>
    </message>
    <message>
        <source>This text holds characters that change the writing direction. Please type it without them.</source>
        <translation>Dieser Text enthält Zeichen, die die Schreibrichtung ändern. Bitte geben Sie ihn ohne diese ein.</translation>
    </message>
    <message>
        <source>This text is too long. Please type at most %1 characters.</source>
        <translation>Dieser Text ist zu lang. Bitte geben Sie höchstens %1 Zeichen ein.</translation>
    </message>
</context>
<context>
    <name>GivingPlan</name>
    <message>
        <source>the field &quot;%1&quot; is missing or not a text</source>
        <translation>das Feld &quot;%1&quot; fehlt oder ist kein Text</translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; is not an amount</source>
        <translation>der Betrag &quot;%1&quot; ist kein Betrag</translation>
    </message>
    <message>
        <source>the date &quot;%1&quot; is not a date</source>
        <translation>das Datum &quot;%1&quot; ist kein Datum</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; is not true or false</source>
        <translation>das Feld &quot;%1&quot; ist weder wahr noch falsch</translation>
    </message>
    <message>
        <source>an organization has no valid id</source>
        <translation>eine Organisation hat keine gültige Kennung</translation>
    </message>
    <message>
        <source>a weight is not a whole number from 1 to 1000000000</source>
        <translation>eine Gewichtung ist keine ganze Zahl von 1 bis 1000000000</translation>
    </message>
    <message>
        <source>a gift&apos;s amount is not above zero</source>
        <translation>der Betrag einer Spende ist nicht größer als null</translation>
    </message>
    <message>
        <source>a gift&apos;s delivery is neither &quot;pool&quot; nor &quot;stand-alone&quot;</source>
        <translation>die Zustellung einer Spende ist weder &quot;pool&quot; noch &quot;stand-alone&quot;</translation>
    </message>
    <message>
        <source>a plan has no valid id</source>
        <translation>ein Plan hat keine gültige Kennung</translation>
    </message>
    <message>
        <source>a plan&apos;s payment method is unknown</source>
        <translation>die Zahlungsart eines Plans ist unbekannt</translation>
    </message>
    <message>
        <source>a plan&apos;s fee handling is neither &quot;add&quot; nor &quot;deduct&quot;</source>
        <translation>die Gebührenregel eines Plans ist weder &quot;add&quot; noch &quot;deduct&quot;</translation>
    </message>
    <message>
        <source>a plan&apos;s cadence is unknown</source>
        <translation>der Rhythmus eines Plans ist unbekannt</translation>
    </message>
    <message>
        <source>a plan has no list of gifts</source>
        <translation>ein Plan hat keine Liste von Spenden</translation>
    </message>
    <message>
        <source>a gift is not an object</source>
        <translation>eine Spende ist kein Objekt</translation>
    </message>
    <message>
        <source>it is not a JSON document (%1)</source>
        <translation>sie ist kein JSON-Dokument (%1)</translation>
    </message>
    <message>
        <source>it has no format version</source>
        <translation>sie hat keine Formatversion</translation>
    </message>
    <message>
        <source>it has format version %1, which this version of the program does not read</source>
        <translation>sie hat die Formatversion %1, die diese Programmversion nicht liest</translation>
    </message>
    <message>
        <source>it has no list of plans</source>
        <translation>sie hat keine Liste von Plänen</translation>
    </message>
    <message>
        <source>a plan is not an object</source>
        <translation>ein Plan ist kein Objekt</translation>
    </message>
    <message>
        <source>two plans have the same id</source>
        <translation>zwei Pläne haben dieselbe Kennung</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>sie kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>GivingStatement</name>
    <message>
        <source>not a history line</source>
        <translation>keine Verlaufszeile</translation>
    </message>
    <message>
        <source>the date or time cannot be read</source>
        <translation>Datum oder Uhrzeit nicht lesbar</translation>
    </message>
    <message>
        <source>an amount cannot be read</source>
        <translation>ein Betrag ist nicht lesbar</translation>
    </message>
    <message>
        <source>a part of the line is missing</source>
        <translation>ein Teil der Zeile fehlt</translation>
    </message>
    <message>
        <source>no dated record before it</source>
        <translation>kein datierter Eintrag davor</translation>
    </message>
    <message>
        <source>a second such line in one record</source>
        <translation>eine zweite solche Zeile in einem Eintrag</translation>
    </message>
</context>
<context>
    <name>GivingStatementWindow</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>(transaction line missing)</source>
        <translation>(Transaktionszeile fehlt)</translation>
    </message>
    <message>
        <source>   Transaction ID: </source>
        <translation>   Transaktionsnummer: </translation>
    </message>
    <message>
        <source>Unreadable line %1 (%2): %3</source>
        <translation>Unlesbare Zeile %1 (%2): %3</translation>
    </message>
    <message>
        <source>Given: </source>
        <translation>Gespendet: </translation>
    </message>
    <message>
        <source>Fees: %1 (ALV Fee %2, CC Fee %3)</source>
        <translation>Gebühren: %1 (ALV-Gebühr %2, KK-Gebühr %3)</translation>
    </message>
    <message>
        <source>Paid: </source>
        <translation>Bezahlt: </translation>
    </message>
    <message>
        <source>Unreadable history lines: none</source>
        <translation>Unlesbare Verlaufszeilen: keine</translation>
    </message>
    <message>
        <source>Unreadable history lines: %1, listed above and left out of the totals</source>
        <translation>Unlesbare Verlaufszeilen: %1, oben aufgeführt und nicht in den Summen enthalten</translation>
    </message>
    <message>
        <source>Checkouts: %1, gifts: %2</source>
        <translation>Abschlüsse: %1, Spenden: %2</translation>
    </message>
    <message>
        <source>, incomplete records: %1</source>
        <translation>, unvollständige Einträge: %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source> - Giving Statement</source>
        <translation> - Spendenübersicht</translation>
    </message>
    <message>
        <source>Giving Statement</source>
        <translation>Spendenübersicht</translation>
    </message>
    <message>
        <source>The gifts of one calendar year from the donation history, with totals</source>
        <translation>Die Spenden eines Kalenderjahres aus dem Spendenverlauf, mit Summen</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>&amp;Jahr:</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>The calendar year of the statement, newest first</source>
        <translation>Das Kalenderjahr der Übersicht, das neueste zuerst</translation>
    </message>
    <message>
        <source>The calendar year of the statement</source>
        <translation>Das Kalenderjahr der Übersicht</translation>
    </message>
    <message>
        <source>Checkouts and &amp;gifts:</source>
        <translation>&amp;Abschlüsse und Spenden:</translation>
    </message>
    <message>
        <source>Checkouts and gifts</source>
        <translation>Abschlüsse und Spenden</translation>
    </message>
    <message>
        <source>Each checkout of the year with its gifts, fees and payment</source>
        <translation>Jeder Abschluss des Jahres mit seinen Spenden, Gebühren und der Zahlung</translation>
    </message>
    <message>
        <source>Checkout / Organization</source>
        <translation>Abschluss / Organisation</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Send Proof</source>
        <translation>Nachweis</translation>
    </message>
    <message>
        <source>Tax Certificate</source>
        <translation>Spendenbescheinigung</translation>
    </message>
    <message>
        <source>Save as &amp;PDF…</source>
        <translation>Als &amp;PDF speichern…</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source>Saves the statement of the chosen year as a PDF document</source>
        <translation>Speichert die Übersicht des gewählten Jahres als PDF-Dokument</translation>
    </message>
    <message>
        <source>Save as &amp;CSV…</source>
        <translation>Als &amp;CSV speichern…</translation>
    </message>
    <message>
        <source>Save as CSV</source>
        <translation>Als CSV speichern</translation>
    </message>
    <message>
        <source>Saves the statement of the chosen year as a CSV table</source>
        <translation>Speichert die Übersicht des gewählten Jahres als CSV-Tabelle</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Reading the donation history…</source>
        <translation>Der Spendenverlauf wird gelesen…</translation>
    </message>
    <message>
        <source>There is no donation history yet.</source>
        <translation>Es gibt noch keinen Spendenverlauf.</translation>
    </message>
    <message>
        <source>The donation history file could not be read.</source>
        <translation>Die Datei mit dem Spendenverlauf konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The donation history holds no readable checkout.</source>
        <translation>Der Spendenverlauf enthält keinen lesbaren Abschluss.</translation>
    </message>
    <message>
        <source>ALV Fee</source>
        <translation>ALV-Gebühr</translation>
    </message>
    <message>
        <source>CC Fee</source>
        <translation>KK-Gebühr</translation>
    </message>
    <message>
        <source>Payment</source>
        <translation>Zahlung</translation>
    </message>
    <message>
        <source>Payment line missing</source>
        <translation>Zahlungszeile fehlt</translation>
    </message>
    <message>
        <source>History lines outside any dated checkout</source>
        <translation>Verlaufszeilen außerhalb eines datierten Abschlusses</translation>
    </message>
    <message>
        <source>Given: -</source>
        <translation>Gespendet: -</translation>
    </message>
    <message>
        <source>Fees: -</source>
        <translation>Gebühren: -</translation>
    </message>
    <message>
        <source>Paid: -</source>
        <translation>Bezahlt: -</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>the document could not be made</source>
        <translation>das Dokument konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>The statement could not be saved to %1: %2</source>
        <translation>Die Übersicht konnte nicht unter %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>PDF-Dokumente (*.pdf)</translation>
    </message>
    <message>
        <source>Making the PDF document…</source>
        <translation>Das PDF-Dokument wird erstellt…</translation>
    </message>
    <message>
        <source>CSV tables (*.csv)</source>
        <translation>CSV-Tabellen (*.csv)</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anonym</translation>
    </message>
    <message>
        <source>Pool</source>
        <translation>Spenderpool</translation>
    </message>
    <message>
        <source>Stand-alone</source>
        <translation>Einzeln</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source> Help</source>
        <translation> Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source> web site - Live</source>
        <translation> Website - live</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>This session could not be added to the donation history. %1 Please print it or keep its Transaction ID: %2</source>
        <translation>Diese Sitzung konnte nicht in den Spendenverlauf aufgenommen werden. %1 Bitte drucken Sie sie aus oder notieren Sie ihre Transaktionsnummer: %2</translation>
    </message>
    <message>
        <source>The fee figures of this session are out of range.</source>
        <translation>Die Gebührenbeträge dieser Sitzung liegen außerhalb des zulässigen Bereichs.</translation>
    </message>
    <message>
        <source>The history file could not be written (the disk may be full, or the file or its folder is read-only).</source>
        <translation>Die Verlaufsdatei konnte nicht geschrieben werden (der Datenträger ist vielleicht voll, oder die Datei oder ihr Ordner ist schreibgeschützt).</translation>
    </message>
    <message>
        <source>One gift of the last session could not be read, so it was not put back.</source>
        <translation>Eine Spende der letzten Sitzung konnte nicht gelesen werden und wurde daher nicht wiederhergestellt.</translation>
    </message>
    <message>
        <source>%1 gifts of the last session could not be read, so they were not put back.</source>
        <translation>%1 Spenden der letzten Sitzung konnten nicht gelesen werden und wurden daher nicht wiederhergestellt.</translation>
    </message>
    <message>
        <source>Donation History</source>
        <translation>Spendenverlauf</translation>
    </message>
</context>
<context>
    <name>InfoWindow</name>
    <message>
        <source>Retrieving Information. Please wait...</source>
        <translation>Informationen werden abgerufen. Bitte warten...</translation>
    </message>
    <message>
        <source>Scroll the information text</source>
        <translation>Den Informationstext blättern</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>TRANSLATE</source>
        <translation>ÜBERSETZEN</translation>
    </message>
    <message>
        <source>&lt;P&gt;&lt;B&gt;No web browser could be started.&lt;/B&gt; Copy the address above into your web browser.&lt;/P&gt;</source>
        <translation>&lt;P&gt;&lt;B&gt;Es konnte kein Webbrowser gestartet werden.&lt;/B&gt; Kopieren Sie die Adresse oben in Ihren Webbrowser.&lt;/P&gt;</translation>
    </message>
    <message>
        <source>This address was not opened</source>
        <translation>Diese Adresse wurde nicht geöffnet</translation>
    </message>
    <message>
        <source>&lt;P&gt;%1 opens web pages (http and https) in your web browser and shows its own help pages here; this address is neither:&lt;/P&gt;&lt;P&gt;%2&lt;/P&gt;</source>
        <translation>&lt;P&gt;%1 öffnet Webseiten (http und https) in Ihrem Webbrowser und zeigt hier seine eigenen Hilfeseiten an; diese Adresse ist keines von beiden:&lt;/P&gt;&lt;P&gt;%2&lt;/P&gt;</translation>
    </message>
    <message>
        <source>This page opens in your web browser</source>
        <translation>Diese Seite wird in Ihrem Webbrowser geöffnet</translation>
    </message>
    <message>
        <source>&lt;P&gt;%1 does not show web pages itself. The page below was handed to your own web browser, where you can check its real address and its security before you type anything:&lt;/P&gt;&lt;P&gt;&lt;A HREF=&quot;%2&quot;&gt;%3&lt;/A&gt;&lt;/P&gt;</source>
        <translation>&lt;P&gt;%1 zeigt Webseiten nicht selbst an. Die folgende Seite wurde an Ihren eigenen Webbrowser übergeben, wo Sie ihre tatsächliche Adresse und ihre Sicherheit prüfen können, bevor Sie etwas eingeben:&lt;/P&gt;&lt;P&gt;&lt;A HREF=&quot;%2&quot;&gt;%3&lt;/A&gt;&lt;/P&gt;</translation>
    </message>
    <message>
        <source>The page cannot be displayed</source>
        <translation>Die Seite kann nicht angezeigt werden</translation>
    </message>
    <message>
        <source>&lt;P&gt;The file could not be found or read:&lt;/P&gt;&lt;P&gt;%1&lt;/P&gt;</source>
        <translation>&lt;P&gt;Die Datei wurde nicht gefunden oder konnte nicht gelesen werden:&lt;/P&gt;&lt;P&gt;%1&lt;/P&gt;</translation>
    </message>
</context>
<context>
    <name>MailWindow</name>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>An:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Betreff:</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Sender&apos;s e-mail address</source>
        <translation>E-Mail-Adresse des Absenders</translation>
    </message>
    <message>
        <source>Organization</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <source>What the message is about</source>
        <translation>Worum es in der Nachricht geht</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>The message</source>
        <translation>Die Nachricht</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>Deliver the message</source>
        <translation>Die Nachricht versenden</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close this screen</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>Print a copy of this message</source>
        <translation>Eine Kopie dieser Nachricht drucken</translation>
    </message>
    <message>
        <source> Mail </source>
        <translation> Mail </translation>
    </message>
    <message>
        <source>Contacting Remote Server</source>
        <translation>Verbindung zum Server wird hergestellt</translation>
    </message>
    <message>
        <source>Retrieving Information. Please wait...</source>
        <translation>Informationen werden abgerufen. Bitte warten...</translation>
    </message>
    <message>
        <source> ALV Messenger</source>
        <translation> ALV-Nachrichtendienst</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Funds</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Budget</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Restbetrag</translation>
    </message>
    <message>
        <source>Donation</source>
        <translation>Spende</translation>
    </message>
    <message>
        <source>The maximum amount to donate</source>
        <translation>Der Höchstbetrag, den Sie spenden möchten</translation>
    </message>
    <message>
        <source>how much is left</source>
        <translation>wie viel noch übrig ist</translation>
    </message>
    <message>
        <source>The amount you give</source>
        <translation>Der Betrag, den Sie spenden</translation>
    </message>
    <message>
        <source>Estimated Bal</source>
        <translation>Rest geschätzt</translation>
    </message>
    <message>
        <source>Estimated Balance</source>
        <translation>Geschätzter Restbetrag</translation>
    </message>
    <message>
        <source>Fees</source>
        <translation>Gebühren</translation>
    </message>
    <message>
        <source>Add to Budget</source>
        <translation>Zum Budget</translation>
    </message>
    <message>
        <source>Deduct from Budget</source>
        <translation>Vom Budget ab</translation>
    </message>
    <message>
        <source>System Message</source>
        <translation>Systemnachricht</translation>
    </message>
    <message>
        <source>Click to receive</source>
        <translation>Zum Empfangen klicken</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>Send the donation(s)</source>
        <translation>Die Spende(n) senden</translation>
    </message>
    <message>
        <source>Type a Dollar amount in the Budget box and press &lt;Enter&gt;</source>
        <translation>Geben Sie einen Dollarbetrag in das Feld Budget ein und drücken Sie &lt;Eingabe&gt;</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Update List</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Donation shall appear as sent by</source>
        <translation>Absender der Spende</translation>
    </message>
    <message>
        <source>Deliver as</source>
        <translation>Versand als</translation>
    </message>
    <message>
        <source>Mailing Status</source>
        <translation>Versandstatus</translation>
    </message>
    <message>
        <source>Tax Certificate</source>
        <translation>Spendenbescheinigung</translation>
    </message>
    <message>
        <source>YTD Status</source>
        <translation>Jahresstand</translation>
    </message>
    <message>
        <source>My Name</source>
        <translation>Mein Name</translation>
    </message>
    <message>
        <source>Other Name</source>
        <translation>Anderer</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anonym</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Ihr Name</translation>
    </message>
    <message>
        <source>Somebody else name. Type the name on the field</source>
        <translation>Der Name einer anderen Person. Geben Sie den Namen in das Feld ein</translation>
    </message>
    <message>
        <source>Somebody with no name</source>
        <translation>Jemand ohne Namen</translation>
    </message>
    <message>
        <source>Who the donor is</source>
        <translation>Wer der Spender ist</translation>
    </message>
    <message>
        <source>Donors Pool</source>
        <translation>Spenderpool</translation>
    </message>
    <message>
        <source>Stand-alone</source>
        <translation>Einzeln</translation>
    </message>
    <message>
        <source>Donation goes out with donations sent by other ALV users</source>
        <translation>Die Spende wird zusammen mit den Spenden anderer ALV-Nutzer versandt</translation>
    </message>
    <message>
        <source>This donation is sent alone</source>
        <translation>Diese Spende wird einzeln versandt</translation>
    </message>
    <message>
        <source>Send Proof of Mailing</source>
        <translation>Versandnachweis</translation>
    </message>
    <message>
        <source>Click to receive notice when donation is sent out</source>
        <translation>Anklicken, um eine Nachricht zu erhalten, sobald die Spende versandt ist</translation>
    </message>
    <message>
        <source>Request Certificate</source>
        <translation>Anfordern</translation>
    </message>
    <message>
        <source>Tells charity you want a notification for tax purposes</source>
        <translation>Teilt der Organisation mit, dass Sie eine Spendenbescheinigung für das Finanzamt wünschen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New Session</source>
        <translation>&amp;Neue Sitzung</translation>
    </message>
    <message>
        <source>&amp;Print this session</source>
        <translation>Diese Sitzung &amp;drucken</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Verlauf</translation>
    </message>
    <message>
        <source>P&amp;rint History</source>
        <translation>Verlauf d&amp;rucken</translation>
    </message>
    <message>
        <source>&amp;Update List</source>
        <translation>&amp;Liste aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Giving Statement…</source>
        <translation>&amp;Spendenübersicht…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>C&amp;orrect</source>
        <translation>&amp;Korrigieren</translation>
    </message>
    <message>
        <source>F&amp;avorites</source>
        <translation>&amp;Favoriten</translation>
    </message>
    <message>
        <source>&amp;Distribute</source>
        <translation>&amp;Verteilen</translation>
    </message>
    <message>
        <source>&amp;Add to Favorites</source>
        <translation>Zu &amp;Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Cancel Remove</source>
        <translation>Entfernen &amp;abbrechen</translation>
    </message>
    <message>
        <source>&amp;Remove from Favorites</source>
        <translation>Aus Favoriten &amp;entfernen</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>Change &amp;Payment Method</source>
        <translation>&amp;Zahlungsart ändern</translation>
    </message>
    <message>
        <source>&amp;Round Totals</source>
        <translation>Summen &amp;runden</translation>
    </message>
    <message>
        <source>&amp;Donation field is</source>
        <translation>&amp;Spende eingeben als</translation>
    </message>
    <message>
        <source>&amp;Currency</source>
        <translation>&amp;Betrag in Währung</translation>
    </message>
    <message>
        <source>&amp;Percentage of Balance</source>
        <translation>&amp;Prozent vom Restbetrag</translation>
    </message>
    <message>
        <source>&amp;Fees</source>
        <translation>&amp;Gebühren</translation>
    </message>
    <message>
        <source>&amp;Add to my Budget</source>
        <translation>Auf mein Budget &amp;aufschlagen</translation>
    </message>
    <message>
        <source>&amp;Deduct from my Budget</source>
        <translation>Von meinem Budget a&amp;bziehen</translation>
    </message>
    <message>
        <source>&amp;Contact Info</source>
        <translation>&amp;Kontaktdaten</translation>
    </message>
    <message>
        <source>Start with the &amp;Wizard</source>
        <translation>Mit dem &amp;Assistenten starten</translation>
    </message>
    <message>
        <source>&amp;Resources</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;List Countries</source>
        <translation>&amp;Länderliste</translation>
    </message>
    <message>
        <source>Show &amp;Wizard</source>
        <translation>&amp;Assistent anzeigen</translation>
    </message>
    <message>
        <source>&amp;Tell me about this organization</source>
        <translation>&amp;Informationen zu dieser Organisation</translation>
    </message>
    <message>
        <source>&amp;Contact this organization</source>
        <translation>Diese Organisation &amp;kontaktieren</translation>
    </message>
    <message>
        <source>&amp;Go to their web site</source>
        <translation>Ihre &amp;Website besuchen</translation>
    </message>
    <message>
        <source>&amp;Recall Last Session</source>
        <translation>Letzte Sitzung &amp;zurückholen</translation>
    </message>
    <message>
        <source>Send a copy of Alvora to a &amp;Friend</source>
        <translation>Alvora an einen &amp;Freund senden</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber Alvora</translation>
    </message>
    <message>
        <source>Go to ALV on the &amp;web</source>
        <translation>Zu ALV im &amp;Web</translation>
    </message>
    <message>
        <source>&amp;Quick Help</source>
        <translation>&amp;Schnellhilfe</translation>
    </message>
    <message>
        <source>&amp;Submit to List</source>
        <translation>Für die Liste &amp;vorschlagen</translation>
    </message>
    <message>
        <source>&amp;Contact this Organization</source>
        <translation>Diese Organisation &amp;kontaktieren</translation>
    </message>
    <message>
        <source>&amp;Go to their Website</source>
        <translation>Ihre &amp;Website besuchen</translation>
    </message>
    <message>
        <source>&amp;What is this button?</source>
        <translation>&amp;Was ist diese Schaltfläche?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Organizations</source>
        <translation>Organisationen</translation>
    </message>
    <message>
        <source>Donation options</source>
        <translation>Spendenoptionen</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>News line</source>
        <translation>Nachrichtenzeile</translation>
    </message>
    <message>
        <source>Budget</source>
        <comment>caption before the box</comment>
        <translation>Budget</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>caption before the box</comment>
        <translation>Rest</translation>
    </message>
    <message>
        <source>Donation</source>
        <comment>caption before the box</comment>
        <translation>Spende</translation>
    </message>
    <message>
        <source>&amp;Year in Giving…</source>
        <translation>&amp;Jahr im Überblick…</translation>
    </message>
    <message>
        <source>Distribute &amp;by Shares</source>
        <translation>Nach An&amp;teilen verteilen</translation>
    </message>
    <message>
        <source>&amp;Set Shares…</source>
        <translation>Anteile fest&amp;legen…</translation>
    </message>
    <message>
        <source>&amp;Yearly Goal…</source>
        <translation>&amp;Jahresziel…</translation>
    </message>
    <message>
        <source>&amp;Save as Plan…</source>
        <translation>Als &amp;Plan speichern…</translation>
    </message>
    <message>
        <source>P&amp;lans…</source>
        <translation>Pläne ver&amp;walten…</translation>
    </message>
</context>
<context>
    <name>Marquee</name>
    <message>
        <source> Thank you!</source>
        <translation> Vielen Dank!</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>A new version of %1 is out. This copy is kept up to date by your system&apos;s package manager: install the new version from there, or get it from the service&apos;s web site, %2</source>
        <translation>Eine neue Version von %1 ist erschienen. Diese Kopie wird von der Paketverwaltung Ihres Systems aktuell gehalten: Installieren Sie die neue Version dort, oder laden Sie sie von der Website des Dienstes herunter, %2</translation>
    </message>
</context>
<context>
    <name>OrgInfo</name>
    <message>
        <source>  Information Unavailable at this time. Try again later.</source>
        <translation>  Informationen sind zurzeit nicht verfügbar. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>About </source>
        <translation>Über </translation>
    </message>
    <message>
        <source>Request timed out</source>
        <translation>Zeitüberschreitung der Anfrage</translation>
    </message>
    <message>
        <source>Language not supported</source>
        <translation>Sprache wird nicht unterstützt</translation>
    </message>
    <message>
        <source>The service could not be contacted</source>
        <translation>Der Dienst konnte nicht erreicht werden</translation>
    </message>
</context>
<context>
    <name>OrganizationModel</name>
    <message>
        <source>country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Organization</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>D.Pool</source>
        <translation>Pool</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Fee</source>
        <translation>Gebühr</translation>
    </message>
    <message>
        <source>CC Fee</source>
        <translation>KK-Gebühr</translation>
    </message>
    <message>
        <source>Pool</source>
        <translation>Spenderpool</translation>
    </message>
    <message>
        <source>Stand-alone</source>
        <translation>Einzeln</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anonym</translation>
    </message>
</context>
<context>
    <name>PayOptWindow</name>
    <message>
        <source>Credit Card</source>
        <translation>Kreditkarte</translation>
    </message>
    <message>
        <source>Debited from Credit Card - Fees Apply - - Press Help for more info</source>
        <translation>Belastung Ihrer Kreditkarte - Gebühren fallen an - - Mehr dazu unter Hilfe</translation>
    </message>
    <message>
        <source>Funds Transfer</source>
        <translation>Überweisung</translation>
    </message>
    <message>
        <source>Founds Transfer from available funds on your account - Press Help for more info</source>
        <translation>Überweisung aus dem verfügbaren Guthaben Ihres Kontos - Mehr dazu unter Hilfe</translation>
    </message>
    <message>
        <source>e-check</source>
        <translation>Lastschrift</translation>
    </message>
    <message>
        <source>Transfer from your Bank account - Fees apply - Press Help for more info</source>
        <translation>Abbuchung von Ihrem Bankkonto - Gebühren fallen an - Mehr dazu unter Hilfe</translation>
    </message>
    <message>
        <source> Payment Options</source>
        <translation> Zahlungsarten</translation>
    </message>
    <message>
        <source>What form of payment would you like to use for this session?              For more information press the Help button.</source>
        <translation>Welche Zahlungsart möchten Sie für diese Sitzung verwenden?              Weitere Informationen erhalten Sie über die Schaltfläche Hilfe.</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>PaymentOptions</name>
    <message>
        <source> Payment method </source>
        <translation> als Zahlungsart </translation>
    </message>
</context>
<context>
    <name>PersInfoWindow</name>
    <message>
        <source> Contact Information</source>
        <translation> Kontaktdaten</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Ihr Name</translation>
    </message>
    <message>
        <source>I want to participate in the Donors Ranking (optional)</source>
        <translation>Ich möchte an der Spenderrangliste teilnehmen (optional)</translation>
    </message>
    <message>
        <source>Consult the Help before check marking this option</source>
        <translation>Lesen Sie die Hilfe, bevor Sie diese Option ankreuzen</translation>
    </message>
    <message>
        <source>* All fields must be complteted</source>
        <translation>* Alle Felder müssen ausgefüllt werden</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>PlanReminders</name>
    <message numerus="yes">
        <source>Due on %1: %n organization(s), budget $%2.</source>
        <translation>
            <numerusform>Fällig am %1: %n Organisation, Budget $%2.</numerusform>
            <numerusform>Fällig am %1: %n Organisationen, Budget $%2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Giving plan &quot;%1&quot; is due</source>
        <translation>Der Spendenplan &quot;%1&quot; ist fällig</translation>
    </message>
</context>
<context>
    <name>PlanStart</name>
    <message>
        <source>These organizations are no longer in the list and were skipped: %1.</source>
        <translation>Diese Organisationen sind nicht mehr in der Liste und wurden übersprungen: %1.</translation>
    </message>
    <message>
        <source>The plan&apos;s budget was not taken, so no gift was entered.</source>
        <translation>Das Budget des Plans wurde nicht übernommen, daher wurde keine Spende eingetragen.</translation>
    </message>
    <message>
        <source>These gifts were not taken as planned: %1.</source>
        <translation>Diese Spenden wurden nicht wie geplant übernommen: %1.</translation>
    </message>
</context>
<context>
    <name>PlansBinding</name>
    <message>
        <source>The giving plans file %1 cannot be read: %2. It is left as it is; %3</source>
        <translation>Die Datei der Spendenpläne %1 kann nicht gelesen werden: %2. Sie bleibt, wie sie ist; %3</translation>
    </message>
    <message>
        <source>The giving plans could not be written to %1; the file is as it was.</source>
        <translation>Die Spendenpläne konnten nicht in %1 geschrieben werden; die Datei ist unverändert.</translation>
    </message>
    <message>
        <source>This session holds no gifts yet, so there is nothing to save as a plan.</source>
        <translation>Diese Sitzung enthält noch keine Spenden, daher gibt es nichts als Plan zu speichern.</translation>
    </message>
    <message>
        <source>no plan was saved.</source>
        <translation>es wurde kein Plan gespeichert.</translation>
    </message>
    <message>
        <source>My plan %1</source>
        <translation>Mein Plan %1</translation>
    </message>
    <message>
        <source>no plan can be shown.</source>
        <translation>es kann kein Plan angezeigt werden.</translation>
    </message>
    <message>
        <source>no plan was started.</source>
        <translation>es wurde kein Plan gestartet.</translation>
    </message>
    <message>
        <source>There is no stored giving plan with the id %1.</source>
        <translation>Es gibt keinen gespeicherten Spendenplan mit der Kennung %1.</translation>
    </message>
    <message>
        <source>Start the plan &quot;%1&quot; as a new session? The gifts of this session are dropped.</source>
        <translation>Den Plan &quot;%1&quot; als neue Sitzung starten? Die Spenden dieser Sitzung werden verworfen.</translation>
    </message>
    <message>
        <source>the plan&apos;s next date was not moved on.</source>
        <translation>das nächste Datum des Plans wurde nicht weitergesetzt.</translation>
    </message>
    <message>
        <source>no plan was deleted.</source>
        <translation>es wurde kein Plan gelöscht.</translation>
    </message>
    <message>
        <source>Delete the giving plan &quot;%1&quot;?</source>
        <translation>Den Spendenplan &quot;%1&quot; löschen?</translation>
    </message>
    <message>
        <source>The login reminder could not be written to %1.</source>
        <translation>Die Erinnerung bei der Anmeldung konnte nicht in %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>The login reminder in %1 could not be removed.</source>
        <translation>Die Erinnerung bei der Anmeldung in %1 konnte nicht entfernt werden.</translation>
    </message>
    <message numerus="yes">
        <source>(and %n more)</source>
        <translation>
            <numerusform>(und %n weiterer)</numerusform>
            <numerusform>(und %n weitere)</numerusform>
        </translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
</context>
<context>
    <name>PlansWindow</name>
    <message>
        <source>Once</source>
        <translation>Einmal</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>Quarterly</source>
        <translation>Vierteljährlich</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Jährlich</translation>
    </message>
    <message>
        <source>Giving Plans</source>
        <translation>Spendenpläne</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>Spendenplan</translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation>Wiederholung</translation>
    </message>
    <message>
        <source>Next due</source>
        <translation>Nächste Fälligkeit</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Budget</translation>
    </message>
    <message>
        <source>Organizations</source>
        <translation>Organisationen</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>S&amp;tarten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Remind me of due plans when I log in</source>
        <translation>Beim &amp;Anmelden an fällige Pläne erinnern</translation>
    </message>
    <message>
        <source>given</source>
        <translation>gespendet</translation>
    </message>
    <message>
        <source>(due)</source>
        <translation>(fällig)</translation>
    </message>
</context>
<context>
    <name>PrefsTranslateWindow</name>
    <message>
        <source>My Language</source>
        <translation>Meine Sprache</translation>
    </message>
    <message>
        <source>From Language</source>
        <translation>Ausgangssprache</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Dienst</translation>
    </message>
    <message>
        <source>Service separator before the page address</source>
        <translation>Trennzeichen des Dienstes vor der Seitenadresse</translation>
    </message>
    <message>
        <source> Translation Preferences</source>
        <translation> Übersetzungseinstellungen</translation>
    </message>
    <message>
        <source>&amp;Translate</source>
        <translation>Ü&amp;bersetzen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>Printer</name>
    <message>
        <source>The print system refused the document: %1</source>
        <translation>Das Drucksystem hat das Dokument abgelehnt: %1</translation>
    </message>
    <message>
        <source>

Do you want to save the document as a PDF file instead?</source>
        <translation>

Möchten Sie das Dokument stattdessen als PDF-Datei speichern?</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source> - Printing...</source>
        <translation> - Drucken...</translation>
    </message>
    <message>
        <source>Printing page %1 of %2</source>
        <translation>Seite %1 von %2 wird gedruckt</translation>
    </message>
    <message>
        <source>Sending data to the default Printer. Please wait...</source>
        <translation>Daten werden an den Standarddrucker gesendet. Bitte warten...</translation>
    </message>
    <message>
        <source>The printer could not start the document.</source>
        <translation>Der Drucker konnte den Druck des Dokuments nicht starten.</translation>
    </message>
    <message>
        <source>The printer could not start a new page.</source>
        <translation>Der Drucker konnte keine neue Seite beginnen.</translation>
    </message>
    <message>
        <source>The printer did not accept the document.</source>
        <translation>Der Drucker hat das Dokument nicht angenommen.</translation>
    </message>
    <message>
        <source>The file %1 could not be written.</source>
        <translation>Die Datei %1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>No printer is installed on this computer, so nothing was printed.</source>
        <translation>Auf diesem Computer ist kein Drucker installiert, daher wurde nichts gedruckt.</translation>
    </message>
    <message>
        <source>The document could not be printed on %1. %2</source>
        <translation>Das Dokument konnte nicht auf %1 gedruckt werden. %2</translation>
    </message>
    <message>
        <source>The document was not saved. </source>
        <translation>Das Dokument wurde nicht gespeichert. </translation>
    </message>
    <message>
        <source>There is no finished session to print.</source>
        <translation>Es gibt keine abgeschlossene Sitzung zum Drucken.</translation>
    </message>
    <message>
        <source>The donation history could not be read, so nothing was printed.</source>
        <translation>Der Spendenverlauf konnte nicht gelesen werden, daher wurde nichts gedruckt.</translation>
    </message>
    <message>
        <source>There is no donation history to print yet.</source>
        <translation>Es gibt noch keinen Spendenverlauf zum Drucken.</translation>
    </message>
</context>
<context>
    <name>ProgramUpdate</name>
    <message>
        <source>The update could not be verified and was not installed. Please try again later</source>
        <translation>Die Aktualisierung konnte nicht überprüft werden und wurde nicht installiert. Bitte versuchen Sie es später erneut</translation>
    </message>
    <message>
        <source>The update could not be checked or started, so it was not installed. Please try again later</source>
        <translation>Die Aktualisierung konnte nicht geprüft oder gestartet werden und wurde daher nicht installiert. Bitte versuchen Sie es später erneut</translation>
    </message>
</context>
<context>
    <name>Rates</name>
    <message>
        <source>  Fee: $</source>
        <translation>  Gebühr: $</translation>
    </message>
    <message>
        <source>Donation goes out with donations sent by other ALV users</source>
        <translation>Die Spende wird zusammen mit den Spenden anderer ALV-Nutzer versandt</translation>
    </message>
    <message>
        <source>This donation is sent alone</source>
        <translation>Diese Spende wird einzeln versandt</translation>
    </message>
</context>
<context>
    <name>Relay</name>
    <message>
        <source>This message is too long to be sent. Please shorten it</source>
        <translation>Diese Nachricht ist zu lang zum Senden. Bitte kürzen Sie sie</translation>
    </message>
</context>
<context>
    <name>SavePlanDialog</name>
    <message>
        <source>Save as Plan</source>
        <translation>Als Plan speichern</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Bezeichnung:</translation>
    </message>
    <message>
        <source>&amp;Repeat:</source>
        <translation>&amp;Wiederholen:</translation>
    </message>
    <message>
        <source>&amp;Next due on:</source>
        <translation>&amp;Nächste Fälligkeit:</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source> Find</source>
        <translation> Suchen</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Suchwort</translation>
    </message>
    <message>
        <source>Search in</source>
        <translation>Suchen in</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Organization Name</source>
        <translation>Name der Organisation</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
</context>
<context>
    <name>SharesDialog</name>
    <message>
        <source>Set Shares</source>
        <translation>Anteile festlegen</translation>
    </message>
    <message>
        <source>Distribute by Shares gives each favourite a part of the balance in proportion to its share.</source>
        <translation>Nach Anteilen verteilen gibt jedem Favoriten einen Teil des Restbetrags im Verhältnis zu seinem Anteil.</translation>
    </message>
    <message>
        <source>Share of %1</source>
        <translation>Anteil von %1</translation>
    </message>
</context>
<context>
    <name>SplashWindow</name>
    <message>
        <source>Free software. Version %1</source>
        <translation>Freie Software. Version %1</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Opens the main window</source>
        <translation>Öffnet das Hauptfenster</translation>
    </message>
    <message>
        <source>Give where it matters most</source>
        <translation>Spenden, wo es zählt</translation>
    </message>
</context>
<context>
    <name>TellAFriendWindow</name>
    <message>
        <source>Your Friend&apos;s Name</source>
        <translation>Name Ihres Freundes</translation>
    </message>
    <message>
        <source>Friend&apos;s E-mail</source>
        <translation>E-Mail Ihres Freundes</translation>
    </message>
    <message>
        <source>Your Name</source>
        <translation>Ihr Name</translation>
    </message>
    <message>
        <source>Your E-mail</source>
        <translation>Ihre E-Mail</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source> Tell a friend about Alvora</source>
        <translation> Alvora weiterempfehlen</translation>
    </message>
</context>
<context>
    <name>WaitWindow</name>
    <message>
        <source>Retrieving Information. %1% received. Please wait...</source>
        <translation>Informationen werden abgerufen. %1% empfangen. Bitte warten...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source> Contacting Remote Server</source>
        <translation> Verbindung zum Server wird hergestellt</translation>
    </message>
    <message>
        <source>Retrieving Information. Please wait...</source>
        <translation>Informationen werden abgerufen. Bitte warten...</translation>
    </message>
</context>
<context>
    <name>WizardFlow</name>
    <message>
        <source>Welcome to </source>
        <translation>Willkommen bei </translation>
    </message>
    <message>
        <source>

This wizard will help you get started</source>
        <translation>

Dieser Assistent hilft Ihnen beim Einstieg</translation>
    </message>
    <message>
        <source> Options </source>
        <translation> Optionen </translation>
    </message>
    <message>
        <source> Alvora  Wizard</source>
        <translation> Alvora-Assistent</translation>
    </message>
    <message>
        <source>The amounts you type as Donation are:</source>
        <translation>Die Beträge, die Sie als Spende eingeben, sind:</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Währungsbeträge</translation>
    </message>
    <message>
        <source>% of Balance</source>
        <translation>% vom Restbetrag</translation>
    </message>
    <message>
        <source>Fees can no longer be changed once a donation has been made</source>
        <translation>Die Gebühren lassen sich nicht mehr ändern, sobald eine Spende erfasst ist</translation>
    </message>
    <message>
        <source>Choose the method you want Fees to be calculated</source>
        <translation>Wählen Sie, wie die Gebühren berechnet werden sollen</translation>
    </message>
    <message>
        <source>Add to my Budget</source>
        <translation>Auf mein Budget aufschlagen</translation>
    </message>
    <message>
        <source>Deduct from my Budget</source>
        <translation>Von meinem Budget abziehen</translation>
    </message>
</context>
<context>
    <name>WizardWindow</name>
    <message>
        <source>&amp;Continue</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>YearCharts</name>
    <message>
        <source>Gifts by month</source>
        <translation>Spenden nach Monat</translation>
    </message>
    <message>
        <source>Gifts by organization</source>
        <translation>Spenden nach Organisation</translation>
    </message>
    <message>
        <source>Gifts by country</source>
        <translation>Spenden nach Land</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Organization</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Given</source>
        <translation>Gespendet</translation>
    </message>
    <message>
        <source>The year %1 in charts</source>
        <translation>Das Jahr %1 in Diagrammen</translation>
    </message>
</context>
<context>
    <name>YearGivingBinding</name>
    <message>
        <source>The yearly goal could not be saved in the settings.</source>
        <translation>Das Jahresziel konnte nicht in den Einstellungen gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>YearInGiving</name>
    <message>
        <source>Country not known</source>
        <translation>Land unbekannt</translation>
    </message>
    <message>
        <source>All other organizations</source>
        <translation>Alle anderen Organisationen</translation>
    </message>
    <message>
        <source>All other countries</source>
        <translation>Alle anderen Länder</translation>
    </message>
    <message>
        <source>Given this year: %1</source>
        <translation>Dieses Jahr gespendet: %1</translation>
    </message>
    <message>
        <source>Given this year: %1 of %2</source>
        <translation>Dieses Jahr gespendet: %1 von %2</translation>
    </message>
    <message>
        <source>Given this year: %1 of %2 (%3%)</source>
        <translation>Dieses Jahr gespendet: %1 von %2 (%3%)</translation>
    </message>
</context>
<context>
    <name>YearInGivingWindow</name>
    <message>
        <source>Year in Giving</source>
        <translation>Jahr im Überblick</translation>
    </message>
    <message>
        <source>The gifts of one calendar year by month, by organization and by country</source>
        <translation>Die Spenden eines Kalenderjahres nach Monat, Organisation und Land</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>&amp;Jahr:</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>A bar chart; the table beside it holds the same figures</source>
        <translation>Ein Balkendiagramm; die Tabelle daneben enthält dieselben Zahlen</translation>
    </message>
    <message>
        <source>The figures of the chart beside it</source>
        <translation>Die Zahlen des Diagramms daneben</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The donation history cannot be read.</source>
        <translation>Der Spendenverlauf kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>No gifts in %1.</source>
        <translation>Keine Spenden in %1.</translation>
    </message>
    <message>
        <source>Given in %1: %2</source>
        <translation>Gespendet in %1: %2</translation>
    </message>
</context>
<context>
    <name>YearlyGoalDialog</name>
    <message>
        <source>Yearly Goal</source>
        <translation>Jahresziel</translation>
    </message>
    <message>
        <source>&amp;Giving goal for the year:</source>
        <translation>&amp;Spendenziel für das Jahr:</translation>
    </message>
    <message>
        <source>Giving goal for the year</source>
        <translation>Spendenziel für das Jahr</translation>
    </message>
    <message>
        <source>An amount in dollars; leave it empty for no goal</source>
        <translation>Ein Betrag in Dollar; leer lassen für kein Ziel</translation>
    </message>
    <message>
        <source>Leave it empty for no goal.</source>
        <translation>Leer lassen für kein Ziel.</translation>
    </message>
    <message>
        <source>Type an amount above zero, such as 5000, or leave it empty for no goal.</source>
        <translation>Geben Sie einen Betrag über null ein, etwa 5000, oder lassen Sie das Feld für kein Ziel leer.</translation>
    </message>
</context>
<context>
    <name>YtdTagWindow</name>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>This Month</source>
        <translation>Dieser Monat</translation>
    </message>
    <message>
        <source>This Year</source>
        <translation>Dieses Jahr</translation>
    </message>
    <message>
        <source>Total Ever</source>
        <translation>Insgesamt</translation>
    </message>
    <message>
        <source> Status</source>
        <translation> Status</translation>
    </message>
</context>
</TS>
