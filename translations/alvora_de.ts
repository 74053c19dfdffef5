<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AlvoraApp</name>
    <message>
        <source>Unrecoverable Error. Quiting</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppMessage</name>
    <message>
        <source>          Alvora        Version </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>          Database          Version </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>          Written by the Alvora developers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>          Free software: share it with anyone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server could not be found or there is not an Internet connection </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No updates found at this time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update downloaded successfuly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This organization does not have a web service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server may be busy or no Internet connection is present. Please try again later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal operation can be resumed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to contact mail server. Press Send to retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This service is unavailable at this time. Please try again later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice sent. Thank you</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With the present options the maximum donation is: $</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your local database seems to be newer than the one at our server and that is not possible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We sugest you to reinstall the software after checking for viruses.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Go to ALV web site from the Help menu to download a clean copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recoverable Error #0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suspicious Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Input Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CatalogueUpdate</name>
    <message>
        <source>Would you like to update the list to the new version now?   Note: data from the curren session will be lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating now will reset the list and your current selections will be discarded. Do you still want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to retrieve data from server. Try again later</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Checkout</name>
    <message>
        <source>This session could not be added to the history file. Please print it now to keep a copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This session is too large to be sent at once. Please split it into two sessions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Secure Funds Transfer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContactInfo</name>
    <message>
        <source>Full Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>City</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Postal Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First and Last Name is required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some of the stored contact details could not be used and were left empty. Please type them again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CountryMenu</name>
    <message>
        <source>Unrecoverable Error. You must reinstall the program. Quiting</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DonRankgWindow</name>
    <message>
        <source> Donors Ranking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Business Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>My Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>My Business</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What name would you like to use for your entry on the Donors Ranking?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DonationSession</name>
    <message>
        <source>This amount is too large. Please type a smaller amount.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Input Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> in the Donation box and press &lt;Enter&gt; </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose your preferences: Send Method, Donor Name, Request Certificate, etc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>enter the donation as </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verify your name shows correctly, then enter the donation as </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a name for this donor, then enter the donation as </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select from the list an organization to donate to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press the Continue button to finalize this session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select from the list another organization to donate to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To start over select New Session from the File menu or press Continue to repeat this session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a Dollar amount for your Budget (US$) on the Budget box + &lt;Enter&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Last Session: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have entered a very large amount of money. Are you sure this is correct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alert! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> A Donation of %1 %2 is larger than the Budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With the present options the maximum donation is: $%1.   Would you like to adjust the Budget instead?   </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a Dollar amount in the Budget box and press &lt;Enter&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DonorNames</name>
    <message>
        <source>: a name cannot hold a comma, a line break or control characters, or be longer than %1 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One remembered donor name could not be used and was left out of the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 remembered donor names could not be used and were left out of the list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FetchWait</name>
    <message>
        <source>Checking whether the server is ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking your access rights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieving the fee rates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieving the year-to-date totals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking for a new organization list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieving the news</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieving the new organization list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieving Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Server: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FieldText</name>
    <message>
        <source>A name cannot hold a comma. Please type it without one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This text cannot hold a ^. Please type it without one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This text cannot hold a line break. Please type it on one line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This text holds control characters. Please type it without them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This text holds characters that change the writing direction. Please type it without them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This text is too long. Please type at most %1 characters.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GivingStatement</name>
    <message>
        <source>not a history line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the date or time cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an amount cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a part of the line is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no dated record before it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a second such line in one record</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GivingStatementWindow</name>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(transaction line missing)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   Transaction ID: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unreadable line %1 (%2): %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Given: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fees: %1 (ALV Fee %2, CC Fee %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unreadable history lines: none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unreadable history lines: %1, listed above and left out of the totals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checkouts: %1, gifts: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, incomplete records: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Giving Statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Giving Statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gifts of one calendar year from the donation history, with totals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calendar year of the statement, newest first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calendar year of the statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checkouts and &amp;gifts:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checkouts and gifts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each checkout of the year with its gifts, fees and payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checkout / Organization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Proof</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tax Certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as &amp;PDF…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saves the statement of the chosen year as a PDF document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as &amp;CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saves the statement of the chosen year as a CSV table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the donation history…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no donation history yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The donation history file could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The donation history holds no readable checkout.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALV Fee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CC Fee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment line missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History lines outside any dated checkout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Given: -</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fees: -</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid: -</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the document could not be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The statement could not be saved to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Making the PDF document…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV tables (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source> Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> web site - Live</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>This session could not be added to the donation history. %1 Please print it or keep its Transaction ID: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The fee figures of this session are out of range.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history file could not be written (the disk may be full, or the file or its folder is read-only).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One gift of the last session could not be read, so it was not put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 gifts of the last session could not be read, so they were not put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donation History</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoWindow</name>
    <message>
        <source>Retrieving Information. Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll the information text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRANSLATE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;P&gt;&lt;B&gt;No web browser could be started.&lt;/B&gt; Copy the address above into your web browser.&lt;/P&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This address was not opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;P&gt;%1 opens web pages (http and https) in your web browser and shows its own help pages here; this address is neither:&lt;/P&gt;&lt;P&gt;%2&lt;/P&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This page opens in your web browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;P&gt;%1 does not show web pages itself. The page below was handed to your own web browser, where you can check its real address and its security before you type anything:&lt;/P&gt;&lt;P&gt;&lt;A HREF=&quot;%2&quot;&gt;%3&lt;/A&gt;&lt;/P&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page cannot be displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;P&gt;The file could not be found or read:&lt;/P&gt;&lt;P&gt;%1&lt;/P&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MailWindow</name>
    <message>
        <source>From:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sender&apos;s e-mail address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What the message is about</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deliver the message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close this screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print a copy of this message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Mail </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contacting Remote Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieving Information. Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ALV Messenger</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Funds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The maximum amount to donate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>how much is left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The amount you give</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated Bal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deduct from Budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to receive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send the donation(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a Dollar amount in the Budget box and press &lt;Enter&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donation shall appear as sent by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deliver as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mailing Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tax Certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YTD Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>My Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Somebody else name. Type the name on the field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Somebody with no name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Who the donor is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donors Pool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stand-alone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donation goes out with donations sent by other ALV users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This donation is sent alone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Proof of Mailing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to receive notice when donation is sent out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request Certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tells charity you want a notification for tax purposes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print this session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;rint History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Update List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Giving Statement…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;orrect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;avorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Distribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add to Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove from Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change &amp;Payment Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Round Totals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Donation field is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Percentage of Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add to my Budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Deduct from my Budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contact Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start with the &amp;Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Resources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;List Countries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tell me about this organization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contact this organization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Go to their web site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Recall Last Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send a copy of Alvora to a &amp;Friend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to ALV on the &amp;web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quick Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Submit to List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contact this Organization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Go to their Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;What is this button?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organizations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donation options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>News line</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Marquee</name>
    <message>
        <source> Thank you!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>A new version of %1 is out. This copy is kept up to date by your system&apos;s package manager: install the new version from there, or get it from the service&apos;s web site, %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrgInfo</name>
    <message>
        <source>  Information Unavailable at this time. Try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request timed out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The service could not be contacted</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrganizationModel</name>
    <message>
        <source>country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D.Pool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CC Fee</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PayOptWindow</name>
    <message>
        <source>Credit Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debited from Credit Card - Fees Apply - - Press Help for more info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Funds Transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Founds Transfer from available funds on your account - Press Help for more info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e-check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer from your Bank account - Fees apply - Press Help for more info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Payment Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What form of payment would you like to use for this session?              For more information press the Help button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaymentOptions</name>
    <message>
        <source> Payment method </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PersInfoWindow</name>
    <message>
        <source> Contact Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I want to participate in the Donors Ranking (optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consult the Help before check marking this option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>* All fields must be complteted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrefsTranslateWindow</name>
    <message>
        <source>My Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service separator before the page address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Translation Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Translate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Printer</name>
    <message>
        <source>The print system refused the document: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Do you want to save the document as a PDF file instead?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Printing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending data to the default Printer. Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer could not start the document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer could not start a new page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer did not accept the document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No printer is installed on this computer, so nothing was printed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document could not be printed on %1. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document was not saved. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no finished session to print.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The donation history could not be read, so nothing was printed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no donation history to print yet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramUpdate</name>
    <message>
        <source>The update could not be verified and was not installed. Please try again later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update could not be checked or started, so it was not installed. Please try again later</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Rates</name>
    <message>
        <source>  Fee: $</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donation goes out with donations sent by other ALV users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This donation is sent alone</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Relay</name>
    <message>
        <source>This message is too long to be sent. Please shorten it</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source> Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organization Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SplashWindow</name>
    <message>
        <source>Free software. Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens the main window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TellAFriendWindow</name>
    <message>
        <source>Your Friend&apos;s Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Friend&apos;s E-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your E-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Tell a friend about Alvora</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaitWindow</name>
    <message>
        <source>Retrieving Information. %1% received. Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Contacting Remote Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieving Information. Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WizardFlow</name>
    <message>
        <source>Welcome to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

This wizard will help you get started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Options </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Alvora  Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The amounts you type as Donation are:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% of Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fees can no longer be changed once a donation has been made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the method you want Fees to be calculated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to my Budget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deduct from my Budget</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WizardWindow</name>
    <message>
        <source>&amp;Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>YtdTagWindow</name>
    <message>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Ever</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Status</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
